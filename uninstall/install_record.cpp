#include "install_record.h"

#include <stdio.h>

namespace {

const char kCaption[] = "Vellora - Uninstall";

// A string value whole, or false; an empty one counts as missing, since
// paths formed from it would point at the drive's root.
bool ReadText(HKEY key, const char* name, char* text, size_t size) {
    DWORD type = 0, length = (DWORD)size - 1;
    text[0] = 0;
    if (RegQueryValueExA(key, name, 0, &type, (BYTE*)text, &length) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        text[0] = 0;
        return false;
    }
    text[length < size ? length : size - 1] = 0;
    return text[0] != 0;
}

void CannotRead(HWND owner) {
    char text[kUninstallPathSize + 64];
    snprintf(text, sizeof text, "Can't read from registry:\n%s", kUninstallKey);
    MessageBoxA(owner, text, kCaption, MB_OK);
}

bool DeleteKey(const char* path) {
    LONG result = RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

}  // namespace

bool ReadInstallRecord(HWND owner, InstallRecord* record) {
    *record = InstallRecord{};
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        CannotRead(owner);
        return false;
    }
    if (!ReadText(key, "Scdir", record->startMenuFolder, sizeof record->startMenuFolder)) {
        RegCloseKey(key);
        CannotRead(owner);
        return false;
    }
    if (!ReadText(key, "Progdir", record->programFolder, sizeof record->programFolder)) {
        RegCloseKey(key);
        char text[256];
        snprintf(text, sizeof text, "ERROR - Could not read from Register.\nSome of the %s files you must delete by yourself !!!",
                 kProductName);
        MessageBoxA(owner, text, kCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    RegCloseKey(key);
    return true;
}

bool DeleteInstallKeys() {
    bool uninstallGone = DeleteKey(kUninstallKey);
    bool appPathsGone = DeleteKey(kAppPathsKey);
    return uninstallGone && appPathsGone;
}

void ReadCommonDesktop(char* folder, size_t size) {
    folder[0] = 0;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kShellFoldersKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    ReadText(key, "Common Desktop", folder, size);
    RegCloseKey(key);
}
