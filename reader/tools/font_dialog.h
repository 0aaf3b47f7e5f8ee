// The font and colours dialog (kCommandFont): the three text colours, the
// default font's options and size, and a font of the system's.
#pragma once
#include <windows.h>

LRESULT OnFontCommand(HWND window, int id, int code, LPARAM lParam);
