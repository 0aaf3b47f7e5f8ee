// The night page: the book shown dark, the pages' pictures shaded by
// pictora's NightShade and the text in light colours (night_colours.h).
// Kept in view.ini; printing and the HTML export keep the day's colours.
#pragma once
#include <windows.h>

#include "night_colours.h"

struct NightPageState {
    bool on;
};
extern NightPageState NightPage;

// Reads view.ini (before the page pictures are loaded); a missing file is the day page.
void LoadNightPage(void);
// The colours the screen's pages are drawn in, and those of the day.
PageColours ShownPageColours(void);
PageColours DayPageColours(void);
// The View menu's check mark as the state says.
void CheckNightPageItem(HWND window);
// kCommandNightPage: switches, saves view.ini and redraws.
LRESULT OnNightPageCommand(HWND window, int, int, LPARAM);
