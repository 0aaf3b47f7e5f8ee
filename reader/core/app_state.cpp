#include "app_state.h"

HINSTANCE AppInstance;
HWND MainWindow;
char Title[kTitleField];
char HelpPath[MAX_PATH + 16];
int ScreenWidth, ScreenHeight, ScreenBitsPerPixel;
int StartScreenWidth, StartScreenHeight;
int LayoutWidth, LayoutHeight;
int IsWindowsNT4;
int BookLoaded;
int ViewMode;
int ToolbarShown = 1;
HFONT MenuFont, LoadingFont, PageNumberFont, SoundBarFont;
HBRUSH DialogEditBrush, PrayerRedBrush, PrayerGreenBrush;
HBRUSH DialogPatternBrush;
HCURSOR UnderlineCursor, LeftPageCursor, RightPageCursor;
