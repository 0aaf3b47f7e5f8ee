// The copy commands (50100-50104: a page, the spread, the chapter or the
// underlined lines onto the clipboard) and saving a translation as a text
// file (50105).
#pragma once
#include <windows.h>

LRESULT OnCopyCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnSaveAsTextCommand(HWND window, int id, int code, LPARAM lParam);
