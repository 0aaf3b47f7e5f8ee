// Bookmarks: "Add bookmark" (kCommandAddBookmark) at the first verse of the
// shown spread, and the list (kCommandBookmarks) to go to, rename and delete
// them. They are kept in bookmarks.ini, read and written at each change.
#pragma once
#include <windows.h>

LRESULT OnAddBookmarkCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnBookmarksCommand(HWND window, int id, int code, LPARAM lParam);
