// "Jump to underline" (kCommandJumpToUnderline): the pages that hold
// underlined lines, one row each, and a jump to the chosen one.
#pragma once
#include <windows.h>

LRESULT OnUnderlinesListCommand(HWND window, int id, int code, LPARAM lParam);
