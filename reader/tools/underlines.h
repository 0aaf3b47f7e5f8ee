// Underlining lines of the book with the mouse, and the underline files:
// the cursor mode, the click that marks a line, open, save and save-as, and
// the question about unsaved underlines.
#pragma once
#include <windows.h>

struct UnderlineState {
    bool cursorMode;   // the pen: clicks underline lines
    bool changed;      // not saved since the last change
};
extern UnderlineState Underlining;

// kCommandUnderlineCursor: the underline cursor on or off (toolbar button and menu).
LRESULT OnUnderlineCursorCommand(HWND window, int id, int code, LPARAM lParam);
// kCommandOpenUnderlines: open an underline file.
LRESULT OnOpenUnderlinesCommand(HWND window, int id, int code, LPARAM lParam);
// kCommandSaveUnderlines (save, without a dialog when the options say so)
// and kCommandSaveUnderlinesAs (save under a new name).
LRESULT OnSaveUnderlinesCommand(HWND window, int id, int code, LPARAM lParam);

// Asks whether unsaved underlines should be saved first. False when the
// user cancels what was about to happen.
bool AskToSaveUnderlines(void);

// A left click in the cursor mode on a page past the first spread marks or
// unmarks the line under it. Returns false when the click is not for
// underlining (it then turns pages).
bool HandleUnderlineClick(HWND window, POINT at);
// Whether the pointer stands where a click would underline.
bool InUnderlineZone(HWND window, POINT at);

// Underlined becomes plain, anything else underlined; the marks count as changed.
void ToggleUnderline(int line);
