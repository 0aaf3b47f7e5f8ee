// What the page view tells assistive tools: the main window answers
// WM_GETOBJECT for its client area with the system's standard object,
// except that its name and value are the open spread's text in reading
// order, exactly as "Copy both page" puts it on the clipboard (the right
// page, then the left; each verse with its label). The closed book is
// named by the program's title and has no value.
#pragma once
#include <windows.h>

LRESULT OnGetObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
