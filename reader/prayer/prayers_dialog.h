// The prayers dialog (kCommandPrayers): four tab pages, the calculation
// options that write a month's timetable, the timetable itself, the
// Hijri / Gregorian calendar and the praying animation.
#pragma once
#include <windows.h>

LRESULT OnPrayersCommand(HWND window, int id, int code, LPARAM lParam);

// Every page stands at the same place in the tab control and answers a
// close by leaving as a tab switch does.
void PlacePage(HWND page);
// The "Small Fonts" font of the calendar grids, made when the dialog opens.
extern HFONT SmallCalendarFont;
