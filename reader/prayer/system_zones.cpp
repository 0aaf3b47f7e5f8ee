#include "system_zones.h"

#include <algorithm>

namespace {

const char kZonesKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones";
enum { kKeyNameMax = 256, kDisplayNameMax = 512, kZoneInformationMax = 64 };

bool ReadZone(HKEY zones, const char* key, SystemZone* zone) {
    HKEY entry;
    if (RegOpenKeyExA(zones, key, 0, KEY_READ, &entry) != ERROR_SUCCESS) return false;
    char display[kDisplayNameMax] = "";
    unsigned char information[kZoneInformationMax];
    DWORD displaySize = sizeof display - 1, informationSize = sizeof information, type = 0;
    bool read = RegQueryValueExA(entry, "Display", 0, &type, (BYTE*)display, &displaySize) == ERROR_SUCCESS &&
                type == REG_SZ &&
                RegQueryValueExA(entry, "TZI", 0, &type, information, &informationSize) == ERROR_SUCCESS &&
                type == REG_BINARY && ReadZoneRules(information, informationSize, &zone->rules);
    RegCloseKey(entry);
    if (!read) return false;
    display[std::min<DWORD>(displaySize, sizeof display - 1)] = 0;
    zone->key = key;
    zone->displayName = display;
    return true;
}

}  // namespace

std::vector<SystemZone> ListSystemZones() {
    std::vector<SystemZone> list;
    HKEY zones;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kZonesKey, 0, KEY_READ, &zones) != ERROR_SUCCESS) return list;
    char key[kKeyNameMax];
    for (DWORD index = 0;; index++) {
        DWORD size = sizeof key;
        LONG result = RegEnumKeyExA(zones, index, key, &size, 0, 0, 0, 0);
        if (result == ERROR_NO_MORE_ITEMS) break;
        SystemZone zone;
        if (result == ERROR_SUCCESS && ReadZone(zones, key, &zone)) list.push_back(zone);
    }
    RegCloseKey(zones);
    // West to east: a larger bias is further west.
    std::stable_sort(list.begin(), list.end(), [](const SystemZone& a, const SystemZone& b) {
        if (a.rules.biasMinutes != b.rules.biasMinutes) return a.rules.biasMinutes > b.rules.biasMinutes;
        return a.displayName < b.displayName;
    });
    return list;
}

std::string SystemZoneKey() {
    DYNAMIC_TIME_ZONE_INFORMATION zone = {};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return "";
    char key[kKeyNameMax] = "";
    WideCharToMultiByte(CP_ACP, 0, zone.TimeZoneKeyName, -1, key, sizeof key, 0, 0);
    return key;
}

int FindSystemZone(const std::vector<SystemZone>& zones, const std::string& key) {
    for (size_t i = 0; i < zones.size(); i++)
        if (zones[i].key == key) return (int)i;
    return -1;
}
