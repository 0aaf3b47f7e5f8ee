#include "shell_state.h"

HINSTANCE AppInstance;
HWND MainWindow;
char Title[kTitleField];
HBRUSH DialogEditBrush, DialogPatternBrush;
UINT_PTR MainWindowTimer;
