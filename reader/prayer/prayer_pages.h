// The pages of the prayers dialog, each a child dialog of its tab control.
#pragma once
#include <windows.h>

#include "prayer_options.h"

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TimetablePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CalendarPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AnimationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The file "Create Praying Times" writes and the timetable page shows.
extern char TimetablePath[260];
// Asks the dialog to show the timetable page (posted by the options page,
// which cannot destroy itself while it handles its own button).
enum { kShowTimetablePage = WM_APP + 1 };

// The companion's own settings (prayers.ini beside the configuration): the
// time zone, the method, the Asr school, the high-latitude rule and the Hijri
// adjustment. Read when the dialog opens; saved whenever a page takes them
// over (a file that cannot be written is said in a box over `owner`).
extern PrayerOptions Companion;
void SaveCompanionOptions(HWND owner);
