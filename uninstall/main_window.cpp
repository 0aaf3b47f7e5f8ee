// The uninstaller: a blue backdrop over the whole screen, the question, the
// status dialog that removes the program, and the closing message.
#include <windows.h>

#include <stdio.h>

#include "backdrop.h"
#include "status_dialog.h"
#include "uninstall_ids.h"
#include "uninstall_plan.h"
#include "window_dispatch.h"

namespace {

const char kCaption[] = "Vellora - Uninstall";

HINSTANCE Instance;
char AppName[10];   // string 1: class name and caption
Backdrop Screen;

LRESULT OnCreate(HWND window, UINT, WPARAM, LPARAM) {
    HDC dc = GetDC(window);
    int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(window, dc);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CreateBackdrop(&Screen, width, height);
    PostMessageA(window, WM_COMMAND, IDM_UNINSTALL, 0);
    return 0;
}

LRESULT OnPaint(HWND window, UINT, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintBackdrop(&Screen, dc);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
    DestroyBackdrop(&Screen);
    PostQuitMessage(0);
    return 0;
}

LRESULT OnUninstall(HWND window, int, int, LPARAM) {
    char text[256];
    snprintf(text, sizeof text, "Are you sure you want to remove %s software?", kProductName);
    if (MessageBoxA(window, text, kCaption, MB_ICONQUESTION | MB_YESNO) == IDYES) {
        if (RunStatusDialog(Instance, window) != 0)
            snprintf(text, sizeof text, "An error was occured while uninstalling %s.", kProductName);
        else
            snprintf(text, sizeof text, "%s software was successfully removed from your computer", kProductName);
        MessageBoxA(window, text, kCaption, MB_OK | MB_ICONWARNING);
    }
    DestroyWindow(window);
    return 0;
}

LRESULT OnClose(HWND window, int, int, LPARAM) {
    DestroyWindow(window);
    return 0;
}

const CommandMapEntry kMainCommands[] = {{IDM_UNINSTALL, OnUninstall}, {IDCANCEL, OnClose}};
const CommandMap kMainCommandMap = {MAP_SIZE(kMainCommands), kMainCommands};

const MessageMapEntry kMainMessages[] = {{WM_CREATE, OnCreate}, {WM_DESTROY, OnDestroy}, {WM_PAINT, OnPaint}};
const MessageMap kMainMessageMap = {MAP_SIZE(kMainMessages), kMainMessages, kFallbackWindow, &kMainCommandMap};

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMainMessageMap, window, message, wParam, lParam);
}

bool RegisterMainClass() {
    HICON icon = LoadIconA(Instance, MAKEINTRESOURCEA(1));
    HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
    WNDCLASSEXA full = {sizeof full, CS_HREDRAW | CS_VREDRAW, MainProc, 0, 0, Instance, icon, arrow,
                        (HBRUSH)(COLOR_WINDOW + 1), AppName, AppName, icon};
    if (RegisterClassExA(&full)) return true;
    // Systems without the extended call take the plain one.
    WNDCLASSA plain = {CS_HREDRAW | CS_VREDRAW, MainProc, 0, 0, Instance, icon, arrow,
                       (HBRUSH)(COLOR_WINDOW + 1), AppName, AppName};
    return RegisterClassA(&plain) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Instance = instance;
    LoadStringA(instance, 1, AppName, sizeof AppName);
    if (!RegisterMainClass()) return 0;
    HWND main = CreateWindowExA(0, AppName, AppName, WS_POPUP | WS_DLGFRAME | WS_MINIMIZEBOX, 0, 0, 0, 0, 0, 0,
                                instance, 0);
    if (!main) return 0;
    HACCEL accelerators = LoadAcceleratorsA(instance, AppName);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0) {
        if (accelerators && TranslateAcceleratorA(main, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
