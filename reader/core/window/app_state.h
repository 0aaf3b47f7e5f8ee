// Program-wide state of the reader's shell.
#pragma once
#include <windows.h>

#include "shell_state.h"

extern char HelpPath[MAX_PATH + 16];

// The display as read at start-up and after changes, and the size the
// layout works with (800 x 600 after a switch).
extern int ScreenWidth, ScreenHeight, ScreenBitsPerPixel;
extern int StartScreenWidth, StartScreenHeight;   // what the exit restores
extern int LayoutWidth, LayoutHeight;
extern int IsWindowsNT4;

extern int BookLoaded;     // the first load succeeded
extern int ViewMode;       // 0 normal window, 1 full screen
extern int ToolbarShown;

// Shared GDI objects made at window creation.
extern HFONT MenuFont, LoadingFont, PageNumberFont, SoundBarFont;
extern HBRUSH PrayerRedBrush, PrayerGreenBrush;
extern HCURSOR UnderlineCursor, LeftPageCursor, RightPageCursor;

enum { kPageTurnTimer = 111 };
