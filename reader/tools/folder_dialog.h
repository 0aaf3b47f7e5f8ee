// BrowseFolder: the reader's own folder-browse dialog (dialog 400): the
// drives, the sub-folders of the current folder, going up and down, and
// making a new folder.
#pragma once
#include <windows.h>
#include <stddef.h>

// The chosen folder, ending in a backslash, in result (size bytes); false
// when the dialog was cancelled.
bool BrowseFolder(HWND owner, char* result, size_t size);
