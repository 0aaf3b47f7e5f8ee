#include "display_mode.h"

#include "app_state.h"
#include "command_ids.h"
#include "settings.h"

enum { kLayoutWidth = 800, kLayoutHeight = 600, kWindowWidth = 808, kWindowHeight = 608, kFullScreenTop = -17 };

namespace {
bool ChangeResolution(int width, int height) {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void CheckViewEntries(int normal) {
    HMENU menu = GetMenu(MainWindow);
    if (!menu) return;
    CheckMenuItem(menu, kCommandNormalView, normal ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, kCommandFullScreen, normal ? MF_UNCHECKED : MF_CHECKED);
}
}  // namespace

int SwitchDisplay(int mode) {
    if (mode == kSwitchTo800x600) {
        if (ScreenWidth == kLayoutWidth && ScreenHeight == kLayoutHeight) return 1;
        if (Settings.AskBeforeResolutionChange &&
            MessageBoxA(MainWindow,
                        "This program run the best under 800x600 pixel resolution.\nDo you want to change display "
                        "pixel resolution dynamically ?",
                        Title, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 1;
        LayoutWidth = kLayoutWidth;
        LayoutHeight = kLayoutHeight;
        if (ChangeResolution(kLayoutWidth, kLayoutHeight)) return 1;
        MessageBoxA(MainWindow,
                    "Failed to change display to 800*600 pixel resolutions.\nTry to change by yourself by clicking on "
                    "windows button\nSTART/SEETINGS/CONTROL PANEL/DISPLAY/SEETINGS",
                    "Stop", MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The size read at start-up is kept apart: the switch's own display
    // change notice must not make the exit think there is nothing to restore.
    if (StartScreenWidth == kLayoutWidth && StartScreenHeight == kLayoutHeight) return 1;
    if (LayoutWidth != kLayoutWidth || LayoutHeight != kLayoutHeight) return 1;
    if (!ChangeResolution(StartScreenWidth, StartScreenHeight))
        MessageBoxA(MainWindow, "Failed to return from 800*600 pixel resolutions\nto previous pixel resolution", "Stop",
                    MB_OK | MB_ICONSTOP);
    return 1;
}

POINT NormalWindowPosition(void) { return {(LayoutWidth - kLayoutWidth) / 2 - 4, (LayoutHeight - kLayoutHeight) / 2 - 4}; }

void ShowNormalView(void) {
    ViewMode = 0;
    SetWindowLongPtrA(MainWindow, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    POINT at = NormalWindowPosition();
    SetWindowPos(MainWindow, 0, at.x, at.y, kWindowWidth, kWindowHeight, SWP_NOZORDER | SWP_FRAMECHANGED);
    CheckViewEntries(1);
}

void ShowFullScreenView(void) {
    ViewMode = 1;
    SetWindowLongPtrA(MainWindow, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(MainWindow, 0, 0, kFullScreenTop, LayoutWidth, LayoutHeight - kFullScreenTop,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    CheckViewEntries(0);
}

LRESULT OnViewCommand(HWND, int id, int, LPARAM) {
    if (id == kCommandNormalView || (id == kCommandToggleView && ViewMode == 1))
        ShowNormalView();
    else
        ShowFullScreenView();
    return 0;
}

LRESULT OnDisplayChange(HWND window, UINT, WPARAM wParam, LPARAM lParam) {
    ScreenBitsPerPixel = (int)wParam;
    int width = LOWORD(lParam), height = HIWORD(lParam);
    if (width >= kLayoutWidth && height >= kLayoutHeight) {
        ScreenWidth = LayoutWidth = width;
        ScreenHeight = LayoutHeight = height;
        return 0;
    }
    MessageBoxA(window, "Vellora software must run at 800x600 pixel resolution at least.\nProgram will exit now", Title,
                MB_OK | MB_ICONEXCLAMATION);
    DestroyWindow(window);
    PostQuitMessage(0);
    return 0;
}
