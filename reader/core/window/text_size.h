// The pages' text size from the keyboard and the wheel: Ctrl+plus and
// Ctrl+minus (kCommandTextLarger / kCommandTextSmaller) and a wheel turned
// with Ctrl held step through the font dialog's sizes (text_size_steps.h),
// and the book is laid out again at the verse that began the spread, as a
// font change in the font dialog does. The size is kept in vellora.cfg's
// font fields, as the dialog keeps it.
#pragma once
#include <windows.h>

LRESULT OnTextSizeCommand(HWND window, int command, int, LPARAM);
// WM_MOUSEWHEEL: with Ctrl held, a text size step; else left to the window.
LRESULT OnMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
