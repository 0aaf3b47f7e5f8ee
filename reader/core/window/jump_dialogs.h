// "Jump to page" (kCommandJumpToPage) and the chapters list
// (kCommandJumpToChapter).
#pragma once
#include <windows.h>

LRESULT OnJumpToPageCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnChaptersCommand(HWND window, int id, int code, LPARAM lParam);

// The chapter (0..113) whose pages include page, or 0 for the introduction.
int ChapterOfPage(int page);
