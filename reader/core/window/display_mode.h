// The 800 x 600 display the reader is laid out for, and its two views.
#pragma once
#include <windows.h>

enum DisplaySwitch { kSwitchTo800x600, kRestoreDisplay };

// 1 = go on, 0 = the switch failed (start-up ends).
int SwitchDisplay(int mode);
void ShowNormalView(void);
void ShowFullScreenView(void);
LRESULT OnDisplayChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnViewCommand(HWND window, int id, int code, LPARAM lParam);
// Where the main window stands in the normal view.
POINT NormalWindowPosition(void);
