// The owner-drawn menu bar built from the "RCDATA_TAVMENU" resource, the
// shared system-derived colours, and the 26-button toolbar.
#pragma once
#include <windows.h>

struct MenuBarState {
    HWND toolbar;
    COLORREF backColour, highlightStartColour, lightColour, darkColour, light3DColour;
};
extern MenuBarState MenuBar;

void BuildMenu(HWND window);
// Pictures, colours and brushes from the current system colours.
void SetupMenuLook(HWND window);
// A new 16-colour picture with entries 0, 7, 8 and 15 replaced by system
// colours; the old picture is deleted.
HBITMAP Recolour16(HBITMAP picture, int depth);

LRESULT OnMeasureMenuItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Draws a menu entry; returns false for items that are not menu entries.
bool DrawMenuItem(const DRAWITEMSTRUCT* item);
// While the menu is open the caption describes the highlighted command;
// anywhere else, and once the menu closes, it is the title alone.
LRESULT OnMenuSelect(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void CreateMainToolbar(HWND window);
LRESULT OnToolbarNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnToolbarToggle(HWND window, int id, int code, LPARAM lParam);
// The client area that the book may use (below the toolbar when it is shown).
RECT BookArea(HWND window);
