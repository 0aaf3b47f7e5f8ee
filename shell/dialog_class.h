// Tavor_Class: the window class every reader dialog template names. It
// paints the patterned background and the dark-green edit boxes and ends a
// dialog with 0 when it is closed by its frame.
#pragma once
#include <windows.h>

extern const char kDialogClassName[];

int RegisterDialogClass(HINSTANCE instance);
