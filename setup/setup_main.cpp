// velsetup: a full-screen window showing the darkened desktop with the
// title, over which the wizard's pages follow one another.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <stdio.h>

#include "install_folders.h"
#include "setup_ids.h"
#include "setup_state.h"
#include "window_dispatch.h"

HINSTANCE SetupInstance;
HWND SetupWindow;

namespace {

HBITMAP Background;   // the desktop as the installer found it, darkened
HFONT TitleFont;

// A 24-bit picture of the screen with every second pixel black and the
// title painted over it.
void MakeBackground(int width, int height, int bitsPerPixel) {
    HDC screen = GetDC(0);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so row y starts at y * stride and matches the
    // screen's coordinates.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    Background = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, 0, 0);
    // Background stays null here, and PaintBitmap then draws nothing.
    if (!Background) {
        ReleaseDC(0, screen);
        return;
    }
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, Background);
    BitBlt(dc, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may batch the copy; it must be finished before the pixels are changed directly through
    // bits.
    GdiFlush();
    if (bitsPerPixel > 8) {
        // DIB rows are padded to four bytes: a width of 1366 takes 4098 bytes, rounded up to 4100.
        int stride = (width * 3 + 3) & ~3;
        for (int y = 0; y < height; y++) {
            unsigned char* row = (unsigned char*)bits + (size_t)y * stride;
            // The start alternates by row, giving a checkerboard: row 0 blacks x = 0, 2, 4, row 1
            // blacks x = 1, 3, 5.
            for (int x = y % 2; x < width; x += 2) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 0;
        }
    }
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, TitleFont);
    const char title[] = "Vellora - Setup";
    // The dark copy goes first as a shadow; the light one lies over it, three pixels further right
    // and down.
    SetTextColor(dc, RGB(32, 0, 64));
    TextOutA(dc, 10, 10, title, (int)strlen(title));
    SetTextColor(dc, PALETTERGB(64, 160, 255));
    TextOutA(dc, 13, 13, title, (int)strlen(title));
    SelectObject(dc, oldFont);
    // A bitmap can be selected into one DC at a time, so it is let go here for PaintBitmap to
    // select.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(0, screen);
}

LRESULT OnCreate(HWND window, UINT, WPARAM, LPARAM) {
    HDC screen = GetDC(0);
    int width = GetDeviceCaps(screen, HORZRES), height = GetDeviceCaps(screen, VERTRES);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(0, screen);
    TitleFont = CreateFontA(72, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_STROKE_PRECIS,
                            CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial Black");
    // The picture is taken while the window still has no size; after SetWindowPos the window
    // itself would cover the desktop. The font must exist by now, since the title is painted into
    // the picture.
    MakeBackground(width, height, bits);
    SetWindowPos(window, 0, 0, 0, width, height, SWP_NOZORDER);
    char folder[500];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    // A return of 0 is a failure, and one not below the buffer size is the length needed, with no
    // usable path in the buffer.
    StartUpFolder = length > 0 && length < sizeof folder ? folder : "";
    // A drive root keeps only its letter and colon.
    if (StartUpFolder.size() == 3 && StartUpFolder[1] == ':') StartUpFolder.resize(2);
    // Posted, not sent: the wizard's modal pages start from the message loop, after WM_CREATE has
    // returned and CreateWindowA has finished.
    PostMessageA(window, WM_COMMAND, CMD_RUN_WIZARD, 0);
    return 0;
}

LRESULT OnPaint(HWND window, UINT, WPARAM, LPARAM) {
    PaintBitmap(window, Background);
    return 0;
}

void ShowResult(HWND window, bool installed, bool registered) {
    if (installed && registered) {
        char text[200];
        snprintf(text, sizeof text, "%s was successfully %s", kProgramName, "installed");
        MessageBoxA(window, text, kSetupCaption, MB_OK | MB_ICONINFORMATION);
        // OnFinish sets this, so it is empty when the shortcuts were declined, and no folder is
        // opened.
        if (!GroupFolderMade.empty())
            ShellExecuteA(0, "open", GroupFolderMade.c_str(), 0, 0, SW_SHOWNOACTIVATE);
        return;
    }
    if (installed) {
        MessageBoxA(window,
                    "The files were installed, but the program could not be registered with Windows or its "
                    "shortcuts could not be made. Run the setup again as an administrator.",
                    kSetupCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    char contact[200] = "";
    LoadStringA(SetupInstance, IDS_CONTACT, contact, sizeof contact);
    std::string text = std::string("Setup was canceled. Any notes or errors you can send on my email: ") + contact;
    MessageBoxA(window, text.c_str(), kSetupCaption, MB_OK | MB_ICONWARNING);
}

// A page that returns 1 was canceled, and && then keeps the later pages from opening. The shortcut
// page counts differently: 1 means no shortcuts were wanted and is still a success, 2 means
// something could not be written. Destroying the window leads through OnDestroy to the end of the
// message loop.
LRESULT OnRunWizard(HWND window, int, int, LPARAM) {
    bool installed = ShowPage("IDD_AGREEMENT", AgreementPage, window) != 1 &&
                     ShowPage("IDD_DIR", FolderPage, window) != 1 && ShowPage("IDD_COPY", CopyPage, window) != 1;
    bool registered = true;
    if (installed) registered = ShowPage("IDD_SHORTCUT", ShortcutPage, window) != 2;
    ShowResult(window, installed, registered);
    DestroyWindow(window);
    return 0;
}

const CommandMapEntry kCommands[] = {{CMD_RUN_WIZARD, OnRunWizard}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
    PostQuitMessage(0);
    return 0;
}

const MessageMapEntry kMessages[] = {{WM_CREATE, OnCreate}, {WM_PAINT, OnPaint}, {WM_DESTROY, OnDestroy}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackWindow, &kCommandMap};

LRESULT CALLBACK SetupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SetupInstance = instance;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    char className[32] = "SETUP";
    LoadStringA(instance, IDS_SETUP_CLASS, className, sizeof className);
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SetupProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SETUP));
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    if (!RegisterClassA(&wc) && !RegisterClassA(&wc)) return 0;
    // Created with no size; OnCreate enlarges it to the screen. SetupWindow is set when the call
    // returns, so handlers that run during creation must use their window argument.
    SetupWindow = CreateWindowA(className, className, WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0, 0, instance, 0);
    if (!SetupWindow) return 0;
    HACCEL accelerators = LoadAcceleratorsA(instance, className);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0)) {
        // A translated key has already been sent as a command, so it must not be dispatched again.
        if (accelerators && TranslateAcceleratorA(SetupWindow, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
