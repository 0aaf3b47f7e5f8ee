#include "page_image_dialog.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "book_text.h"
#include "error_box.h"
#include "help.h"
#include "file_dialog.h"
#include "page_picture.h"
#include "page_pictures.h"
#include "page_text.h"
#include "pictora.h"
#include "settings.h"
#include "web_page.h"
#include "window_dispatch.h"

namespace {

enum { kPageTarget = 0, kFirstPageTarget = 1, kTargets = 2, kShortestName = 4 };

const char kFreeEditorPage[] = "https://vellora.example.org/editors/free/";
const char kSharewareEditorPage[] = "https://vellora.example.org/editors/shareware/";

// One picture being chosen: its header and colour table, the pixels the
// preview shows and OK installs, the pixels as read, and its palette.
struct PictureSlot {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info;
    unsigned char* pixels;
    unsigned char* backup;
    HPALETTE palette;
};

// Kept for the run: the dialog opens on the target chosen last.
int Target = kPageTarget;
bool Accepted;   // the dialog ended with OK

PictureSlot Slots[kTargets];
char NewNames[kTargets][kPictureNameField];
uint8_t SavedModes[kTargets];
RECT PreviewRect;
HPALETTE BlackWhitePalette;

char* ConfiguredName(int target) { return target == kPageTarget ? Settings.PageImage : Settings.FirstPageImage; }

void FreeSlot(PictureSlot& slot) {
    free(slot.pixels);
    free(slot.backup);
    if (slot.palette) DeleteObject(slot.palette);
    slot = PictureSlot{};
}

void FreeSlots() {
    for (PictureSlot& slot : Slots) FreeSlot(slot);
    if (BlackWhitePalette) DeleteObject(BlackWhitePalette);
    BlackWhitePalette = 0;
}

void RemakePalette(PictureSlot& slot) {
    if (slot.palette) DeleteObject(slot.palette);
    slot.palette = CreateBIPalette(&slot.info.header, slot.pixels, 0);
}

// Reads the picture by its name in the program folder into the slot; the
// slot keeps what it held when the picture cannot be used.
bool ReadIntoSlot(HWND dialog, PictureSlot& slot, const char* name) {
    unsigned char* pixels = ReadPagePictureReporting(dialog, name);
    unsigned char* backup = pixels ? (unsigned char*)malloc(kPagePixelBytes) : 0;
    if (!backup) {
        free(pixels);
        return false;
    }
    FreeSlot(slot);
    slot.info.header.biSize = sizeof slot.info.header;
    slot.info.header.biWidth = kPageWidth;
    slot.info.header.biHeight = kPageHeight;
    slot.info.header.biPlanes = 1;
    slot.info.header.biBitCount = 24;
    slot.info.header.biSizeImage = kPagePixelBytes;
    slot.pixels = pixels;
    slot.backup = backup;
    memcpy(slot.backup, slot.pixels, kPagePixelBytes);
    RemakePalette(slot);
    return true;
}

void RealizeTargetPalette(HWND dialog) {
    HPALETTE palette = Slots[Target].palette;
    if (!palette) return;
    HDC dc = GetDC(dialog);
    HPALETTE old = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
    SelectPalette(dc, old, TRUE);
    ReleaseDC(dialog, dc);
}

void DrawPreview(HDC dc) {
    const PictureSlot& slot = Slots[Target];
    if (!slot.pixels) return;
    HPALETTE palette = Settings.ImageColourMode[Target] == kColourBlackWhite && BlackWhitePalette ? BlackWhitePalette
                                                                                                  : slot.palette;
    HPALETTE old = palette ? SelectPalette(dc, palette, FALSE) : 0;
    if (palette) RealizePalette(dc);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, PreviewRect.right, PreviewRect.bottom, 0, 0, kPageWidth, kPageHeight, slot.pixels,
                  (const BITMAPINFO*)&slot.info, DIB_RGB_COLORS, SRCCOPY);
    if (old) SelectPalette(dc, old, FALSE);
}

void RedrawPreview(HWND dialog) {
    RealizeTargetPalette(dialog);
    InvalidateRect(GetDlgItem(dialog, IDC_NEWPAGE_PREVIEW), 0, FALSE);
}

int ModeButton(int mode) { return IDC_NEWPAGE_NORMAL + mode; }

void ShowTargetName(HWND dialog) {
    const char* name = strlen(NewNames[Target]) > kShortestName ? NewNames[Target] : ConfiguredName(Target);
    SetDlgItemTextA(dialog, IDC_NEWPAGE_FILE, name);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    // The dialog opens with both pictures as they are: "Normal".
    for (int t = 0; t < kTargets; t++) {
        SavedModes[t] = Settings.ImageColourMode[t];
        Settings.ImageColourMode[t] = kColourNormal;
        NewNames[t][0] = 0;
    }
    GetClientRect(GetDlgItem(dialog, IDC_NEWPAGE_PREVIEW), &PreviewRect);
    CheckRadioButton(dialog, IDC_NEWPAGE_NORMAL, IDC_NEWPAGE_BLACK_WHITE, IDC_NEWPAGE_NORMAL);
    CheckRadioButton(dialog, IDC_NEWPAGE_ANIMATED, IDC_NEWPAGE_FIRST, IDC_NEWPAGE_ANIMATED + Target);
    SetDlgItemTextA(dialog, IDC_NEWPAGE_FILE, ConfiguredName(Target));
    FreeSlots();
    BlackWhitePalette = CreatePaletteBlackWhite();
    for (int t = 0; t < kTargets; t++) ReadIntoSlot(dialog, Slots[t], ConfiguredName(t));
    RealizeTargetPalette(dialog);
    return TRUE;
}

LRESULT OnDrawItem(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_NEWPAGE_PREVIEW) return FALSE;
    DrawPreview(((const DRAWITEMSTRUCT*)lParam)->hDC);
    return TRUE;
}

LRESULT OnLoadPicture(HWND dialog, int, int, LPARAM) {
    char path[1000], bare[kPictureNameField];
    if (!AskForExistingFile(Shell.mainWindow, "Open", "Windows Bitmap(*.bmp)\0\0", "*.bmp", "bmp", path, sizeof path, bare,
                            sizeof bare))
        return TRUE;
    // Pictures live in the program folder: only the name is kept.
    if (!ReadIntoSlot(dialog, Slots[Target], bare)) return TRUE;
    snprintf(NewNames[Target], sizeof NewNames[Target], "%s", bare);
    SetDlgItemTextA(dialog, IDC_NEWPAGE_FILE, bare);
    RedrawPreview(dialog);
    return TRUE;
}

LRESULT OnMode(HWND dialog, int id, int, LPARAM) {
    PictureSlot& slot = Slots[Target];
    if (!slot.pixels) return TRUE;
    memcpy(slot.pixels, slot.backup, kPagePixelBytes);
    int mode = id - IDC_NEWPAGE_NORMAL;
    if (mode == kColourGrey) GrayScale(&slot.info.header, slot.pixels);
    if (mode == kColourBlackWhite) CrnoBijelo(&slot.info.header, slot.pixels);
    Settings.ImageColourMode[Target] = (uint8_t)mode;
    RemakePalette(slot);
    RedrawPreview(dialog);
    return TRUE;
}

LRESULT OnTarget(HWND dialog, int id, int, LPARAM) {
    int target = id - IDC_NEWPAGE_ANIMATED;
    if (target == Target) return TRUE;
    CheckDlgButton(dialog, ModeButton(Settings.ImageColourMode[Target]), BST_UNCHECKED);
    Target = target;
    ShowTargetName(dialog);
    CheckRadioButton(dialog, IDC_NEWPAGE_NORMAL, IDC_NEWPAGE_BLACK_WHITE, ModeButton(Settings.ImageColourMode[Target]));
    RedrawPreview(dialog);
    return TRUE;
}

void PutModesBack() {
    for (int t = 0; t < kTargets; t++) Settings.ImageColourMode[t] = SavedModes[t];
}

// A started browser ends the dialog, which then ends as Cancel does.
LRESULT OnEditorPage(HWND dialog, int id, int, LPARAM) {
    OpenWebPage(dialog, id == IDC_NEWPAGE_FREE_EDITOR ? kFreeEditorPage : kSharewareEditorPage);
    return TRUE;
}

// The name changed when a new one longer than four characters differs from
// the configured one.
bool NameChanged(int target) {
    return strlen(NewNames[target]) > kShortestName && strcmp(NewNames[target], ConfiguredName(target)) != 0;
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    for (int t = 0; t < kTargets; t++) {
        if (!Slots[t].pixels) {
            Settings.ImageColourMode[t] = SavedModes[t];
            continue;
        }
        if (!NameChanged(t) && Settings.ImageColourMode[t] == SavedModes[t]) continue;
        if (NameChanged(t)) snprintf(ConfiguredName(t), kPictureNameField, "%s", NewNames[t]);
        if (t == kPageTarget)
            InstallPagePixels(Slots[t].pixels);
        else
            InstallFirstPagePixels(Slots[t].pixels);
    }
    Accepted = true;
    EndDialog(dialog, 0);
    DrawSpread();
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1011);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDOK, OnOk},
    {IDCANCEL, EndDialogCancel},
    {IDC_HELP_BUTTON, OnHelp},
    {IDC_NEWPAGE_LOAD, OnLoadPicture},
    {IDC_NEWPAGE_NORMAL, OnMode},
    {IDC_NEWPAGE_GREY, OnMode},
    {IDC_NEWPAGE_BLACK_WHITE, OnMode},
    {IDC_NEWPAGE_ANIMATED, OnTarget},
    {IDC_NEWPAGE_FIRST, OnTarget},
    {IDC_NEWPAGE_FREE_EDITOR, OnEditorPage},
    {IDC_NEWPAGE_SHAREWARE_EDITOR, OnEditorPage},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_DRAWITEM, OnDrawItem}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK PageImageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnPageImageCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    Accepted = false;
    DialogBoxParamA(Shell.instance, "IDD_NEWPAGE", window, PageImageProc, 0);
    // Ended by Cancel, its frame or an editor's web page: the modes come
    // back as they were. However it ended, its pictures are freed.
    if (!Accepted) PutModesBack();
    FreeSlots();
    return 0;
}
