// Opening a web address in the user's browser.
#pragma once
#include <windows.h>

// On success the dialog ends with 0 and the main window is minimised.
int OpenWebPage(HWND dialog, const char* address);
