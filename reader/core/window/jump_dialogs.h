// "Jump to page" (command 50400) and the chapters list (command 50401).
#pragma once
#include <windows.h>

LRESULT OnJumpToPageCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnChaptersCommand(HWND window, int id, int code, LPARAM lParam);
