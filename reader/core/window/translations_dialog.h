// The translations dialog (kCommandTranslations): one or two translations and
// which files they come from.
#pragma once
#include <windows.h>

LRESULT OnTranslationsCommand(HWND window, int id, int code, LPARAM lParam);
// Lets the user pick the file of slot 0 or 1; 1 when the slot changed.
int PickTranslation(HWND owner, int slot);
