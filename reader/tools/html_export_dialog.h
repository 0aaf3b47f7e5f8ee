// The HTML export dialog (kCommandHtmlPages): the first translation written as
// an index page and 114 chapter pages in a chosen folder.
#pragma once
#include <windows.h>

LRESULT OnHtmlExportCommand(HWND window, int id, int code, LPARAM lParam);
