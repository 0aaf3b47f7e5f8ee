// The main window's keys (reader_keys) as the system's accelerator table.
#pragma once
#include <windows.h>

HACCEL CreateReaderAccelerators();

// Gives a key message of the main window, or of a control on it, the command
// of its key; true when it did (the message is then not dispatched). Keys
// typed into a dialog stay the dialog's.
bool TranslateReaderKey(HWND mainWindow, HACCEL keys, MSG* message);
