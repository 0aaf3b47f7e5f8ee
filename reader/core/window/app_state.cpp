#include "app_state.h"

char HelpPath[MAX_PATH + 16];
int ScreenWidth, ScreenHeight, ScreenBitsPerPixel;
int StartScreenWidth, StartScreenHeight;
int LayoutWidth, LayoutHeight;
int IsWindowsNT4;
int BookLoaded;
int ViewMode;
int ToolbarShown = 1;
HFONT MenuFont, LoadingFont, PageNumberFont, SoundBarFont;
HBRUSH PrayerRedBrush, PrayerGreenBrush;
HCURSOR UnderlineCursor, LeftPageCursor, RightPageCursor;
