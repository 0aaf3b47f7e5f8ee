// The praying animation page: the prayer list, the figures drawn from
// panim.dat on a timer, the words of each position and their meaning.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "prayer_animation.h"
#include "prayer_pages.h"
#include "prayers_dialog.h"
#include "whole_file.h"
#include "window_dispatch.h"

namespace {

enum { kAnimationTimer = 3646, kLeavePage = 2, kPaletteEntries = 256 };

// Kept for the run: reopening the page shows the chosen prayer, stopped.
PrayerAnimation Animation;
PrayerFrames* Frames;   // read once per run

HBITMAP FrameBitmap;
uint8_t* FramePixels;
HPALETTE FramePalette;
bool Drawing;

// The bytes of an RCDATA resource of the program; empty when it is missing.
std::string ResourceBytes(const char* name) {
    HRSRC found = FindResourceA(Shell.instance, name, (LPCSTR)RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(Shell.instance, found) : 0;
    const void* bytes = loaded ? LockResource(loaded) : 0;
    return bytes ? std::string((const char*)bytes, SizeofResource(Shell.instance, found)) : std::string();
}

void ReadFramesOnce() {
    if (Frames) return;
    Frames = new PrayerFrames();
    char path[kPathMax];
    BuildAppPath(path, sizeof path, "panim.dat");
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) return;   // no pictures: the words still change
    ReadPrayerFrames((const uint8_t*)bytes.data(), bytes.size(), Frames);
    for (int i = 0; i < Frames->wrongSize; i++)
        MessageBoxA(Shell.mainWindow, "Error while loading praying animations", 0, MB_OK | MB_ICONSTOP);
}

void FreeFrameBitmap() {
    if (FrameBitmap) DeleteObject(FrameBitmap);
    if (FramePalette) DeleteObject(FramePalette);
    FrameBitmap = 0;
    FramePixels = 0;
    FramePalette = 0;
}

// The 600 x 120 bitmap the sprites are copied into, with its colour table
// and logical palette from the program's palette resource.
void BuildFrameBitmap() {
    FreeFrameBitmap();
    std::string palette = ResourceBytes("RCDATA_PALETTE");
    if (palette.size() < kPaletteEntries * 6) return;
    const uint8_t* p = (const uint8_t*)palette.data();
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[kPaletteEntries];
    } info = {};
    struct {
        WORD version, count;
        PALETTEENTRY entries[kPaletteEntries];
    } logical = {0x300, kPaletteEntries, {}};
    for (int i = 0; i < kPaletteEntries; i++) {
        BYTE r = p[i * 6], g = p[i * 6 + 2], b = p[i * 6 + 4];   // low bytes of 16-bit values
        info.colours[i] = {b, g, r, 0};
        logical.entries[i] = {r, g, b, PC_NOCOLLAPSE};
    }
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kFrameBitmapWidth;
    info.header.biHeight = kFrameBitmapHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biSizeImage = kFrameBitmapBytes;
    info.header.biClrUsed = kPaletteEntries;
    void* bits = 0;
    FrameBitmap = CreateDIBSection(0, (BITMAPINFO*)&info, DIB_RGB_COLORS, &bits, 0, 0);
    FramePixels = (uint8_t*)bits;
    FramePalette = CreatePalette((LOGPALETTE*)&logical);
    if (!FrameBitmap) FreeFrameBitmap();
}

void ShowTexts(HWND page) {
    if (Animation.FirstText == Animation.ShownText) return;
    PrayerStringLoader load = [](unsigned id, char* buffer, int size) {
        return LoadStringA(Shell.instance, id, buffer, size);
    };
    for (int box = 0; box < 2; box++)
        SetDlgItemTextA(page, box == 0 ? IDC_ANIM_WORDS : IDC_ANIM_MEANING,
                        BuildPrayerText(box, Animation.FirstText, Animation.TextCount, load).c_str());
    Animation.ShownText = Animation.FirstText;
}

void Draw(HWND page, HDC given, bool tick) {
    if (Drawing || !FrameBitmap) return;
    Drawing = true;
    if (tick) AdvanceAnimation(Animation);
    CopyPrayerSprites(*Frames, Animation, FramePixels);
    ShowTexts(page);
    HWND picture = GetDlgItem(page, IDC_ANIM_PICTURE);
    HDC dc = given ? given : GetDC(picture);
    HPALETTE oldPalette = 0;
    if (FramePalette) {
        oldPalette = SelectPalette(dc, FramePalette, FALSE);
        RealizePalette(dc);
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, FrameBitmap);
    BitBlt(dc, 0, 0, kFrameBitmapWidth, kFrameBitmapHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    if (!given) ReleaseDC(picture, dc);
    Drawing = false;
}

void StartTimer(HWND page) {
    SetTimer(page, kAnimationTimer, Animation.Delay, 0);
    Animation.Running = true;
    SetDlgItemTextA(page, IDC_ANIM_PAUSE, "Pause");
}

void StopTimer(HWND page) {
    KillTimer(page, kAnimationTimer);
    Animation.Running = false;
}

void Restart(HWND page) {
    StopTimer(page);
    RestartAnimation(Animation);
    StartTimer(page);
}

LRESULT OnInit(HWND page, UINT, WPARAM, LPARAM) {
    PlacePage(page);
    HWND list = GetDlgItem(page, IDC_ANIM_LIST);
    for (int i = 0; i < kPrayerCount; i++) {
        LRESULT row = SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)kPrayerListTexts[i]);
        if (row >= 0) SendMessageA(list, CB_SETITEMDATA, (WPARAM)row, i);
    }
    SendMessageA(list, CB_SETCURSEL, Animation.Step, 0);
    SetDlgItemInt(page, IDC_ANIM_DELAY, Animation.Delay, FALSE);
    Animation.Running = false;
    ReadFramesOnce();
    BuildFrameBitmap();
    std::string introduction = ResourceBytes("RCDATA_ISLAM");
    SetDlgItemTextA(page, IDC_ANIM_WORDS, introduction.c_str());
    return TRUE;
}

LRESULT OnDrawItem(HWND page, UINT, WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_ANIM_PICTURE) return FALSE;
    Draw(page, ((const DRAWITEMSTRUCT*)lParam)->hDC, false);
    return TRUE;
}

LRESULT OnTimer(HWND page, UINT, WPARAM wParam, LPARAM) {
    if (wParam == kAnimationTimer) Draw(page, 0, true);
    return 0;
}

LRESULT OnPrayerChosen(HWND page, int, int code, LPARAM) {
    if (code != CBN_SELENDOK) return FALSE;
    HWND list = GetDlgItem(page, IDC_ANIM_LIST);
    LRESULT row = SendMessageA(list, CB_GETCURSEL, 0, 0);
    Animation.Step = row < 0 ? 0 : (int)SendMessageA(list, CB_GETITEMDATA, (WPARAM)row, 0);
    Restart(page);
    return TRUE;
}

LRESULT OnRestart(HWND page, int, int, LPARAM) {
    Restart(page);
    return TRUE;
}

LRESULT OnPause(HWND page, int, int, LPARAM) {
    if (Animation.Running) {
        StopTimer(page);
        SetDlgItemTextA(page, IDC_ANIM_PAUSE, "Resume");
    } else {
        StartTimer(page);
    }
    return TRUE;
}

LRESULT OnApplyDelay(HWND page, int, int, LPARAM) {
    Animation.Delay = ClampAnimationDelay(GetDlgItemInt(page, IDC_ANIM_DELAY, 0, FALSE));
    if (Animation.Running) StartTimer(page);
    return TRUE;
}

// Leaving the page: the list and the state stay as they are.
LRESULT OnLeave(HWND, int, int, LPARAM) { return TRUE; }

// The timer, the bitmap and the palette end with the page.
LRESULT OnDestroy(HWND page, UINT, WPARAM, LPARAM) {
    StopTimer(page);
    FreeFrameBitmap();
    return 0;
}

const CommandMapEntry kCommands[] = {{IDC_ANIM_LIST, OnPrayerChosen}, {IDC_ANIM_RESTART, OnRestart},
                                     {IDC_ANIM_PAUSE, OnPause},       {IDC_ANIM_APPLY_DELAY, OnApplyDelay},
                                     {kLeavePage, OnLeave}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_DRAWITEM, OnDrawItem}, {WM_TIMER, OnTimer},
                                     {WM_DESTROY, OnDestroy}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

}  // namespace

INT_PTR CALLBACK AnimationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, page, message, wParam, lParam);
}
