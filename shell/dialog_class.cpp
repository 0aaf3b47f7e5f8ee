#include "dialog_class.h"

#include <string.h>

#include "shell_state.h"
#include "window_dispatch.h"

const char kDialogClassName[] = "Tavor_Class";

namespace {

LRESULT OnClose(HWND dialog, UINT, WPARAM, LPARAM) {
    EndDialog(dialog, 0);
    return 0;
}

LRESULT OnEraseBackground(HWND dialog, UINT, WPARAM wParam, LPARAM) {
    RECT client;
    GetClientRect(dialog, &client);
    FillRect((HDC)wParam, &client, Shell.dialogPatternBrush ? Shell.dialogPatternBrush : GetSysColorBrush(COLOR_3DFACE));
    return 1;
}

LRESULT OnStaticColour(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    HDC dc = (HDC)wParam;
    char className[16] = "";
    GetClassNameA((HWND)lParam, className, sizeof className);
    SetTextColor(dc, GetSysColor(COLOR_3DDKSHADOW));
    SetBkColor(dc, GetSysColor(COLOR_MENU));
    SetBkMode(dc, lstrcmpiA(className, "edit") == 0 ? OPAQUE : TRANSPARENT);
    return (LRESULT)GetSysColorBrush(COLOR_3DLIGHT);
}

LRESULT OnEditColour(HWND, UINT, WPARAM wParam, LPARAM) {
    HDC dc = (HDC)wParam;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    SetBkColor(dc, kDialogEditColour);
    return (LRESULT)Shell.dialogEditBrush;
}

LRESULT OnDialogColour(HWND, UINT, WPARAM, LPARAM) {
    return (LRESULT)(Shell.dialogPatternBrush ? Shell.dialogPatternBrush : GetSysColorBrush(COLOR_3DFACE));
}

// One dialog uses the help button's number for another button ("Exit"):
// only a button that says Help is pressed.
LRESULT OnHelpKey(HWND dialog, UINT, WPARAM, LPARAM) {
    HWND button = GetDlgItem(dialog, kDialogHelpButton);
    char text[64] = "", shown[64] = "";
    if (button) GetWindowTextA(button, text, sizeof text);
    // The text as shown, without its mnemonic's '&'.
    size_t n = 0;
    for (const char* c = text; *c && n + 1 < sizeof shown; c++)
        if (*c != '&') shown[n++] = *c;
    shown[n] = 0;
    if (button && IsWindowVisible(button) && IsWindowEnabled(button) && strstr(shown, "Help"))
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kDialogHelpButton, BN_CLICKED), (LPARAM)button);
    return TRUE;
}

LRESULT OnScrollBarColour(HWND, UINT, WPARAM, LPARAM) { return (LRESULT)GetSysColorBrush(COLOR_MENU); }

const MessageMapEntry kDialogClassMessages[] = {
    {WM_CLOSE, OnClose},
    {WM_ERASEBKGND, OnEraseBackground},
    {WM_CTLCOLORMSGBOX, OnStaticColour},
    {WM_CTLCOLORLISTBOX, OnStaticColour},
    {WM_CTLCOLORSTATIC, OnStaticColour},
    {WM_CTLCOLOREDIT, OnEditColour},
    {WM_CTLCOLORBTN, OnEditColour},
    {WM_CTLCOLORDLG, OnDialogColour},
    {WM_CTLCOLORSCROLLBAR, OnScrollBarColour},
    {WM_HELP, OnHelpKey},
};
const MessageMap kDialogClassMap = {MAP_SIZE(kDialogClassMessages), kDialogClassMessages, kFallbackDialog};

LRESULT CALLBACK DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kDialogClassMap, dialog, message, wParam, lParam);
}

}  // namespace

int RegisterDialogClass(HINSTANCE instance) {
    WNDCLASSA dialogClass = {};
    dialogClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    dialogClass.lpfnWndProc = DialogClassProc;
    dialogClass.cbWndExtra = DLGWINDOWEXTRA;
    dialogClass.hInstance = instance;
    dialogClass.hIcon = LoadIconA(instance, "APPICON");
    dialogClass.hCursor = LoadCursor(0, IDC_ARROW);
    dialogClass.lpszClassName = kDialogClassName;
    return RegisterClassA(&dialogClass) || RegisterClassA(&dialogClass);
}
