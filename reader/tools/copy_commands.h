// The copy commands (kCommandCopyLeftPage ... kCommandCopyUnderlined: a
// page, the spread, the chapter or the underlined lines onto the clipboard)
// and saving a translation as a text file (kCommandCopyQuranToFile).
#pragma once
#include <windows.h>

#include "clipboard_text.h"

LRESULT OnCopyCommand(HWND window, int id, int code, LPARAM lParam);
// The text a copy command (kCopyLeftPage ... kCopyUnderlined) puts on the
// clipboard; false when there is nothing to copy.
bool TextOfCopyCommand(int id, ClipboardTexts* texts);
LRESULT OnSaveAsTextCommand(HWND window, int id, int code, LPARAM lParam);
// Display lines first ... end - 1 onto the clipboard (a verse's lines).
void CopyLineRange(HWND window, int first, int end);
