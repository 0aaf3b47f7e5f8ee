// What the shell's windows share with the program that runs them: its
// instance, its main window, its caption and the brushes its dialogs paint.
#pragma once
#include <windows.h>

enum { kTitleField = 41 };

struct ShellGlobals {
    HINSTANCE instance;
    HWND mainWindow;
    char title[kTitleField];   // string 100: class name, caption, message-box caption
    // The dialogs' backgrounds; 0 = the system's face colour.
    HBRUSH dialogEditBrush, dialogPatternBrush;
    // A timer of the main window that must not fire behind a fatal message box.
    UINT_PTR mainWindowTimer;
};
extern ShellGlobals Shell;

const COLORREF kDialogEditColour = 0x8000;
