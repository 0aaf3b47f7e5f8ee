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
    HMENU menu = GetMenu(Shell.mainWindow);
    if (!menu) return;
    CheckMenuItem(menu, kCommandNormalView, normal ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, kCommandFullScreen, normal ? MF_UNCHECKED : MF_CHECKED);
}
}  // namespace

int SwitchDisplay(int mode) {
    if (mode == kSwitchTo800x600) {
        if (Display.screenWidth == kLayoutWidth && Display.screenHeight == kLayoutHeight) return 1;
        if (Settings.AskBeforeResolutionChange &&
            MessageBoxA(Shell.mainWindow,
                        "This program run the best under 800x600 pixel resolution.\nDo you want to change display "
                        "pixel resolution dynamically ?",
                        Shell.title, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 1;
        Display.layoutWidth = kLayoutWidth;
        Display.layoutHeight = kLayoutHeight;
        if (ChangeResolution(kLayoutWidth, kLayoutHeight)) return 1;
        MessageBoxA(Shell.mainWindow,
                    "Failed to change display to 800*600 pixel resolutions.\nTry to change by yourself by clicking on "
                    "windows button\nSTART/SEETINGS/CONTROL PANEL/DISPLAY/SEETINGS",
                    "Stop", MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The size read at start-up is kept apart: the switch's own display
    // change notice must not make the exit think there is nothing to restore.
    if (Display.startWidth == kLayoutWidth && Display.startHeight == kLayoutHeight) return 1;
    if (Display.layoutWidth != kLayoutWidth || Display.layoutHeight != kLayoutHeight) return 1;
    if (!ChangeResolution(Display.startWidth, Display.startHeight))
        MessageBoxA(Shell.mainWindow, "Failed to return from 800*600 pixel resolutions\nto previous pixel resolution", "Stop",
                    MB_OK | MB_ICONSTOP);
    return 1;
}

POINT NormalWindowPosition(void) { return {(Display.layoutWidth - kLayoutWidth) / 2 - 4, (Display.layoutHeight - kLayoutHeight) / 2 - 4}; }

void ShowNormalView(void) {
    App.viewMode = 0;
    SetWindowLongPtrA(Shell.mainWindow, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    POINT at = NormalWindowPosition();
    SetWindowPos(Shell.mainWindow, 0, at.x, at.y, kWindowWidth, kWindowHeight, SWP_NOZORDER | SWP_FRAMECHANGED);
    CheckViewEntries(1);
}

void ShowFullScreenView(void) {
    App.viewMode = 1;
    SetWindowLongPtrA(Shell.mainWindow, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(Shell.mainWindow, 0, 0, kFullScreenTop, Display.layoutWidth, Display.layoutHeight - kFullScreenTop,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    CheckViewEntries(0);
}

LRESULT OnViewCommand(HWND, int id, int, LPARAM) {
    if (id == kCommandNormalView || (id == kCommandToggleView && App.viewMode == 1))
        ShowNormalView();
    else
        ShowFullScreenView();
    return 0;
}

LRESULT OnDisplayChange(HWND window, UINT, WPARAM wParam, LPARAM lParam) {
    Display.bitsPerPixel = (int)wParam;
    int width = LOWORD(lParam), height = HIWORD(lParam);
    if (width >= kLayoutWidth && height >= kLayoutHeight) {
        Display.screenWidth = Display.layoutWidth = width;
        Display.screenHeight = Display.layoutHeight = height;
        return 0;
    }
    MessageBoxA(window, "Vellora software must run at 800x600 pixel resolution at least.\nProgram will exit now", Shell.title,
                MB_OK | MB_ICONEXCLAMATION);
    DestroyWindow(window);
    PostQuitMessage(0);
    return 0;
}
