// "Jump to page" (kCommandJumpToPage) and the chapters list
// (kCommandJumpToChapter).
#pragma once
#include <windows.h>

LRESULT OnJumpToPageCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnChaptersCommand(HWND window, int id, int code, LPARAM lParam);
