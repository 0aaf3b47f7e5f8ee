// What the installer left in the registry: the folders to clean and the keys.
#pragma once
#include <windows.h>

#include "uninstall_plan.h"

struct InstallRecord {
    char startMenuFolder[kUninstallPathSize];   // "Scdir"
    char programFolder[kUninstallPathSize];     // "Progdir"
};

// Reads "Scdir" and "Progdir" from the Uninstall key. When either is missing
// it says so in a box owned by owner and returns false; the keys stay.
bool ReadInstallRecord(HWND owner, InstallRecord* record);
// Deletes the Uninstall and App Paths keys; false if one stays.
bool DeleteInstallKeys();
// The all-users desktop folder ("" when unknown).
void ReadCommonDesktop(char* folder, size_t size);
