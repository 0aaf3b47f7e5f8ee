// The page-image dialog (kCommandPageImage): the picture of the pages and of
// the closed book, and a colour treatment for each, with a live preview.
#pragma once
#include <windows.h>

LRESULT OnPageImageCommand(HWND window, int id, int code, LPARAM lParam);
