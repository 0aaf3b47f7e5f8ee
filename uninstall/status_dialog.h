// The "Uninstalling status" dialog that does the removal.
#pragma once
#include <windows.h>

// 0 when everything was removed; 1 when cancelled or the registry could not
// be read (or -1 when the dialog could not be shown).
INT_PTR RunStatusDialog(HINSTANCE instance, HWND owner);
