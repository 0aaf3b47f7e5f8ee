// The two fixed dialogs of the main menu: the names of God and the about box.
#pragma once
#include <windows.h>

LRESULT OnGodNamesCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnAboutCommand(HWND window, int id, int code, LPARAM lParam);
