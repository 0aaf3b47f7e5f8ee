// The main window's keys (reader_keys) as the system's accelerator table.
#pragma once
#include <windows.h>

HACCEL CreateReaderAccelerators();

// Gives a key message of the main window, or of a control on it, the command
// of its key; true when it did (the message is then not dispatched). So does
// a key of the floating window (the sound bar, or 0) or of a button on it.
// Keys typed into a dialog, or into the floating window's list, stay theirs.
bool TranslateReaderKey(HWND mainWindow, HWND floating, HACCEL keys, MSG* message);
