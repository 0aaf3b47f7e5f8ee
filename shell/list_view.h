// The chores every report list view of the reader's dialogs shares: its
// columns, and the one small icon shown on every row.
#pragma once
#include <windows.h>

#include <commctrl.h>

// Adds column `index` with a title and a width in pixels.
void AddListColumn(HWND list, int index, const char* title, int width);

// A 16 x 16 image list holding the named icon, set as the list's small
// images. 0 when it cannot be made; the caller says so in its own words.
HIMAGELIST AttachRowIcon(HWND list, const char* iconName);
