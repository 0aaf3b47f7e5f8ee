// Program-wide state of the reader's shell.
#pragma once
#include <windows.h>

#include "shell_state.h"

// The display as read at start-up and after changes, and the size the
// layout works with (800 x 600 after a switch).
struct DisplayState {
    int screenWidth, screenHeight, bitsPerPixel;
    int startWidth, startHeight;   // what the exit restores
    int layoutWidth, layoutHeight;
    int isWindowsNT4;
};
extern DisplayState Display;

struct ReaderGlobals {
    char helpPath[MAX_PATH + 16];
    int bookLoaded;     // the first load succeeded
    int viewMode;       // 0 normal window, 1 full screen
    int toolbarShown;
};
extern ReaderGlobals App;

// Shared GDI objects made at window creation.
struct ReaderGdiObjects {
    HFONT menuFont, loadingFont, pageNumberFont, soundBarFont;
    HBRUSH prayerRedBrush, prayerGreenBrush;
    HCURSOR underlineCursor, leftPageCursor, rightPageCursor;
};
extern ReaderGdiObjects Gdi;

enum { kPageTurnTimer = 111 };
