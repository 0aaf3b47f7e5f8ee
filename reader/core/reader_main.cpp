// The reader's start: finds its folder, opens the main window, lays the book
// out with the real text font and shows the open spread.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "book_text.h"
#include "gdi_book_surface.h"
#include "window_dispatch.h"

namespace {

char Title[100];
HFONT TextFont;
const int kWindowWidth = 808, kWindowHeight = 608;
const int kRightPageX = 404, kLeftPageX = 8, kPageTop = 40, kPageWidth = 340;

void FindAppDir(HINSTANCE instance) {
    GetModuleFileNameA(instance, AppDir, kAppDirMax);
    char* slash = strrchr(AppDir, '\\');
    if (slash) *slash = 0;
}

void ChooseShippedTranslations() {
    strcpy(TranslationSlots[0].File, "engtext.tx_");
    strcpy(TranslationSlots[0].Language, "ENGLISH");
    strcpy(TranslationSlots[1].File, "arabtext.tx_");
    strcpy(TranslationSlots[1].Language, "ARABIC");
    DoubleMode = 1;
    CurrentPage = PreviousPage = 4;
}

void DrawPage(HDC dc, int page, int left) {
    if (page < 0 || page >= PageCount) return;
    int y = kPageTop;
    bool arabic = DoubleMode && (page & 1) && ScriptKind[1] == kScriptArabic;
    for (int line = PageStart[page]; line < PageStart[page + 1] && line < LineCount; line++) {
        const char* text = LineStore[line] ? LineStore[line] : "";
        SIZE size;
        GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        int x = arabic ? left + kPageWidth - size.cx : left;
        if (LineTag[line] < kLineOrdinary || LineTag[line] == kLineSubtitle) x = left + (kPageWidth - size.cx) / 2;
        TextOutA(dc, x, y, text, lstrlenA(text));
        y += size.cy;
    }
    char number[32];
    int n = snprintf(number, sizeof number, "-- %d --", page);
    SIZE size;
    GetTextExtentPoint32A(dc, number, n, &size);
    TextOutA(dc, left + (kPageWidth - size.cx) / 2, 540, number, n);
}

LRESULT OnCreate(HWND window, WPARAM, LPARAM) {
    if (!AllocateBookText()) return -1;
    ChooseShippedTranslations();
    TextFont = CreateShippedTextFont(ARABIC_CHARSET);
    HDC dc = GetDC(window);
    int result;
    {
        GdiBookSurface surface(dc, TextFont);
        result = LoadBook(surface);
    }
    ReleaseDC(window, dc);
    if (result != 1) {
        MessageBoxA(window,
                    "Error while opening or reading from Vellora file.\nIf you were replaced/changed *._tx file "
                    "from the QTEXT dir. then move it back.\nProgram will exit.",
                    Title, MB_ICONSTOP | MB_SETFOREGROUND);
        return -1;
    }
    return 0;
}

LRESULT OnPaint(HWND window, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HFONT old = (HFONT)SelectObject(dc, TextFont);
    SetBkMode(dc, TRANSPARENT);
    DrawPage(dc, CurrentPage, kRightPageX);
    DrawPage(dc, CurrentPage + 1, kLeftPageX);
    SelectObject(dc, old);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnDestroy(HWND, WPARAM, LPARAM) {
    DeleteObject(TextFont);
    PostQuitMessage(0);
    return 0;
}

const MessageMapEntry MainMessages[] = {
    {WM_CREATE, OnCreate},
    {WM_PAINT, OnPaint},
    {WM_DESTROY, OnDestroy},
};

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(MainMessages, sizeof MainMessages / sizeof *MainMessages, window, message, wParam,
                              lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    LoadStringA(instance, IDS_TITLE, Title, sizeof Title);
    FindAppDir(instance);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = Title;
    if (!RegisterClassA(&windowClass)) return 1;
    HWND window = CreateWindowA(Title, Title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                kWindowWidth, kWindowHeight, 0, 0, instance, 0);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    FreeBookText();
    return 0;
}
