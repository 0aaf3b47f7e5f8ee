// Tavor_Class: the window class every reader dialog template names. It
// paints the patterned background and the dark-green edit boxes and ends a
// dialog with 0 when it is closed by its frame. F1 (WM_HELP) presses the
// dialog's Help button, the button kDialogHelpButton whose text names Help.
#pragma once
#include <windows.h>

extern const char kDialogClassName[];
enum { kDialogHelpButton = 9 };

int RegisterDialogClass(HINSTANCE instance);
