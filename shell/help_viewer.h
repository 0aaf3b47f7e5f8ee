// The HTML Help viewer: opens a compiled help file at one of its pages.
#pragma once
#include <windows.h>

// Opens page (0 = the file's contents) of the compiled help file at path,
// owned by the main window, and names the viewer caption; 0 when the
// viewer or the file is missing.
HWND OpenHelpPage(const char* path, const char* page, const char* caption);
// Closes the viewers OpenHelpPage opened.
void CloseHelpPages();
