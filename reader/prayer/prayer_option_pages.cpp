// The options page (the place, its time zone, the calculation method, the
// month and "Create Praying Times") and the page that shows the written
// timetable.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "month_timetable.h"
#include "prayer_methods.h"
#include "prayer_pages.h"
#include "prayers_dialog.h"
#include "settings.h"
#include "system_zones.h"
#include "whole_file.h"
#include "window_dispatch.h"
#include "zone_offset_text.h"

namespace {

enum { kLeavePage = 2, kYearsListed = 20, kNumberField = 9, kZoneField = 16 };
// The first entry of the zone list: the offset typed in the field, without
// daylight saving.
const char kFixedOffsetEntry[] = "Fixed offset from GMT (the Time Zone GMT field)";
const int kFixedOffsetRow = 0;
enum { kMinutesPerHour = 60 };

// The zones of the system, read when the page opens; row r of the list is
// zone r - 1.
std::vector<SystemZone> Zones;
// Set while the page itself writes the zone field, so that only the user's
// typing turns the list to the fixed offset.
bool FillingZoneField = false;

// "%f" cut to five characters: 45.49 shows as 45.49, -74.0 as -74.0.
void ShowDegrees(HWND page, int id, double degrees) {
    char text[64];
    snprintf(text, sizeof text, "%f", degrees);
    text[5] = 0;
    SetDlgItemTextA(page, id, text);
}

// The leading number of the field's first characters, 0 if there is none.
double ReadDegrees(HWND page, int id) {
    char text[kNumberField + 1] = "";
    GetDlgItemTextA(page, id, text, sizeof text);
    return atof(text);
}

void AddNumber(HWND list, int number, int data) {
    char text[16];
    snprintf(text, sizeof text, "%d", number);
    LRESULT row = SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)text);
    if (row >= 0) SendMessageA(list, CB_SETITEMDATA, (WPARAM)row, data);
}

void AddNames(HWND page, int id, const char* const* names, int count, int selected) {
    HWND list = GetDlgItem(page, id);
    for (int i = 0; i < count; i++) SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)names[i]);
    SendMessageA(list, CB_SETCURSEL, selected, 0);
}

int SelectedData(HWND page, int id) {
    HWND list = GetDlgItem(page, id);
    LRESULT row = SendMessageA(list, CB_GETCURSEL, 0, 0);
    return row < 0 ? 0 : (int)SendMessageA(list, CB_GETITEMDATA, (WPARAM)row, 0);
}

int SelectedRow(HWND page, int id) {
    LRESULT row = SendMessageA(GetDlgItem(page, id), CB_GETCURSEL, 0, 0);
    return row < 0 ? 0 : (int)row;
}

SYSTEMTIME Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

void ShowZoneOffset(HWND page, int minutesEast) {
    FillingZoneField = true;
    SetDlgItemTextA(page, IDC_PT_ZONE, FormatZoneOffsetText(minutesEast).c_str());
    FillingZoneField = false;
}

void SelectZoneRow(HWND page, int row) {
    SendDlgItemMessageA(page, IDC_PT_ZONE_LIST, CB_SETCURSEL, row, 0);
    if (row != kFixedOffsetRow) ShowZoneOffset(page, ZoneStandardOffsetMinutes(Zones[row - 1].rules));
}

void FillZones(HWND page) {
    Zones = ListSystemZones();
    HWND list = GetDlgItem(page, IDC_PT_ZONE_LIST);
    SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)kFixedOffsetEntry);
    for (const SystemZone& zone : Zones) SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)zone.displayName.c_str());
    int zone = Companion.zoneKey.empty() ? -1 : FindSystemZone(Zones, Companion.zoneKey);
    SendMessageA(list, CB_SETCURSEL, zone < 0 ? kFixedOffsetRow : zone + 1, 0);
}

// The high-latitude rule belongs to the methods of the authorities; the
// classic method has its own.
void EnableHighLatitudeRule(HWND page) {
    EnableWindow(GetDlgItem(page, IDC_PT_HIGH_LATITUDE), SelectedRow(page, IDC_PT_METHOD) != kMethodClassic);
}

LRESULT OnOptionsInit(HWND page, UINT, WPARAM, LPARAM) {
    PlacePage(page);
    SYSTEMTIME today = Today();
    HWND months = GetDlgItem(page, IDC_PT_MONTH), years = GetDlgItem(page, IDC_PT_YEAR);
    for (int m = 0; m < 12; m++) AddNumber(months, m + 1, m);
    SendMessageA(months, CB_SETCURSEL, today.wMonth - 1, 0);
    for (int y = 0; y < kYearsListed; y++) AddNumber(years, today.wYear + y, y);
    SendMessageA(years, CB_SETCURSEL, 0, 0);
    ShowDegrees(page, IDC_PT_LATITUDE, Settings.Latitude);
    ShowDegrees(page, IDC_PT_LONGITUDE, Settings.Longitude);
    SetDlgItemTextA(page, IDC_PT_TOWN, Settings.TownName);
    FillZones(page);
    ShowZoneOffset(page, Companion.offsetMinutes);
    int row = SelectedRow(page, IDC_PT_ZONE_LIST);
    if (row != kFixedOffsetRow) SelectZoneRow(page, row);
    SendDlgItemMessageA(page, IDC_PT_ZONE, EM_LIMITTEXT, kZoneField, 0);
    AddNames(page, IDC_PT_METHOD, PrayerMethodNames, kPrayerMethodCount, Companion.method);
    AddNames(page, IDC_PT_ASR, AsrSchoolNames, kAsrSchoolCount, Companion.asrSchool);
    AddNames(page, IDC_PT_HIGH_LATITUDE, HighLatitudeRuleNames, kHighLatitudeRuleCount, Companion.highLatitudeRule);
    EnableHighLatitudeRule(page);
    return TRUE;
}

// What was typed and chosen becomes the companion's settings: the place in
// the configuration as ever, the rest in the companion's own file. The
// configuration keeps the whole hours of the offset for readers that know
// only those.
void TakeOverFields(HWND page) {
    Settings.Latitude = ReadDegrees(page, IDC_PT_LATITUDE);
    Settings.Longitude = ReadDegrees(page, IDC_PT_LONGITUDE);
    GetDlgItemTextA(page, IDC_PT_TOWN, Settings.TownName, sizeof Settings.TownName);
    char zoneText[kZoneField + 1] = "";
    GetDlgItemTextA(page, IDC_PT_ZONE, zoneText, sizeof zoneText);
    int minutes = 0;
    ParseZoneOffsetText(zoneText, &minutes);   // not an offset: 0, as a field that is not a number always gave
    int row = SelectedRow(page, IDC_PT_ZONE_LIST);
    Companion.zoneKey = row == kFixedOffsetRow ? "" : Zones[row - 1].key;
    Companion.offsetMinutes = minutes;
    Companion.method = SelectedRow(page, IDC_PT_METHOD);
    Companion.asrSchool = SelectedRow(page, IDC_PT_ASR);
    Companion.highLatitudeRule = SelectedRow(page, IDC_PT_HIGH_LATITUDE);
    Settings.TimeZone = (int32_t)(minutes / kMinutesPerHour);
    SaveCompanionOptions(page);
}

TimetableRequest RequestFromSettings() {
    TimetableRequest request;
    request.longitudeDegrees = Settings.Longitude;
    request.latitudeDegrees = Settings.Latitude;
    int zone = Companion.zoneKey.empty() ? -1 : FindSystemZone(Zones, Companion.zoneKey);
    if (zone >= 0) {
        request.zone = Zones[zone].rules;
        request.zoneName = Zones[zone].displayName;
    } else {
        request.zone = FixedOffsetZone(Companion.offsetMinutes);
    }
    request.method = Companion.method;
    request.asrSchool = Companion.asrSchool;
    request.highLatitudeRule = Companion.highLatitudeRule;
    return request;
}

LRESULT OnLeaveOptions(HWND page, int, int, LPARAM) {
    TakeOverFields(page);
    return TRUE;
}

// "Get": the zone the machine is set to, chosen in the list with its
// daylight-saving rules; its standard offset shows in the field.
LRESULT OnGetZone(HWND page, int, int, LPARAM) {
    TIME_ZONE_INFORMATION zone;
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        MessageBoxA(page, "Can get time zone", Shell.title, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    int listed = FindSystemZone(Zones, SystemZoneKey());
    if (listed >= 0) {
        SelectZoneRow(page, listed + 1);
    } else {
        SendDlgItemMessageA(page, IDC_PT_ZONE_LIST, CB_SETCURSEL, kFixedOffsetRow, 0);
        ShowZoneOffset(page, -(zone.Bias + zone.StandardBias));
    }
    return TRUE;
}

// A zone chosen in the list shows its standard offset in the field.
LRESULT OnZoneList(HWND page, int, int code, LPARAM) {
    if (code == CBN_SELCHANGE) {
        int row = SelectedRow(page, IDC_PT_ZONE_LIST);
        if (row != kFixedOffsetRow) SelectZoneRow(page, row);
    }
    return TRUE;
}

// An offset typed by hand is a fixed offset.
LRESULT OnZoneField(HWND page, int, int code, LPARAM) {
    if (code == EN_CHANGE && !FillingZoneField)
        SendDlgItemMessageA(page, IDC_PT_ZONE_LIST, CB_SETCURSEL, kFixedOffsetRow, 0);
    return TRUE;
}

LRESULT OnMethod(HWND page, int, int code, LPARAM) {
    if (code == CBN_SELCHANGE) EnableHighLatitudeRule(page);
    return TRUE;
}

LRESULT OnCreateTimetable(HWND page, int, int, LPARAM) {
    TakeOverFields(page);
    int month = SelectedData(page, IDC_PT_MONTH) + 1;
    int year = Today().wYear + SelectedData(page, IDC_PT_YEAR);
    if (!WriteMonthTimetable(TimetablePath, RequestFromSettings(), year, month)) {
        // The program folder may be read-only: say so and stay on this page.
        char message[400];
        snprintf(message, sizeof message, "Can not open file: %s", TimetablePath);
        MessageBoxA(page, message, Shell.title, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    PostMessageA(GetParent(GetParent(page)), kShowTimetablePage, 0, 0);
    return TRUE;
}

const CommandMapEntry kOptionsCommands[] = {{kLeavePage, OnLeaveOptions},     {IDC_PT_GET_ZONE, OnGetZone},
                                            {IDC_PT_CREATE, OnCreateTimetable}, {IDC_PT_ZONE_LIST, OnZoneList},
                                            {IDC_PT_ZONE, OnZoneField},         {IDC_PT_METHOD, OnMethod}};
const CommandMap kOptionsCommandMap = {MAP_SIZE(kOptionsCommands), kOptionsCommands};

const MessageMapEntry kOptionsMessages[] = {{WM_INITDIALOG, OnOptionsInit}};
const MessageMap kOptionsMessageMap = {
    MAP_SIZE(kOptionsMessages), kOptionsMessages, kFallbackNone, &kOptionsCommandMap};

// --- The timetable as written ------------------------------------------------

LRESULT OnTimetableInit(HWND page, UINT, WPARAM, LPARAM) {
    PlacePage(page);
    HWND text = GetDlgItem(page, IDC_PT_TEXT);
    SendMessageA(text, WM_SETFONT, (WPARAM)GetStockObject(SYSTEM_FIXED_FONT), FALSE);
    std::string bytes;
    if (ReadWholeFile(TimetablePath, &bytes) && !bytes.empty()) SetWindowTextA(text, bytes.c_str());
    return TRUE;
}

const MessageMapEntry kTimetableMessages[] = {{WM_INITDIALOG, OnTimetableInit}};
const MessageMap kTimetableMessageMap = {MAP_SIZE(kTimetableMessages), kTimetableMessages, kFallbackNone};

}  // namespace

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kOptionsMessageMap, page, message, wParam, lParam);
}

INT_PTR CALLBACK TimetablePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kTimetableMessageMap, page, message, wParam, lParam);
}
