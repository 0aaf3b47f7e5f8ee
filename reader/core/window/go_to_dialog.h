// "Go to" (kCommandGoTo): one box for a chapter, a chapter and verse or a
// page, and the jump to the spread that shows a verse.
#pragma once
#include <windows.h>

LRESULT OnGoToCommand(HWND window, int id, int code, LPARAM lParam);

// Jumps to the spread holding the verse's label (false when the book has
// none at or after it).
bool GoToVerse(int chapter, int verse);
