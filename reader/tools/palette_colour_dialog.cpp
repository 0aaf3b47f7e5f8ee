#include "palette_colour_dialog.h"

#include <stdio.h>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "colour_chooser.h"
#include "error_box.h"
#include "help.h"
#include "page_pictures.h"
#include "palette_grid.h"
#include "pictora.h"
#include "settings.h"
#include "window_dispatch.h"

namespace {

const COLORREF kWipeGrey = 0xC0C0C0, kFrameWhite = 0xFFFFFF;

// Kept for the program's run: the colour being placed and each colour's entry.
int Target = kTargetText;
int Indexes[kTargetCount] = {0, 58, 39};
int SavedIndexes[kTargetCount];

// The cell under the mouse, and the entry whose values the readouts show.
bool Hovering;
GridCell Hovered;
int ShownIndex;

PALETTEENTRY Entry(int index) {
    PALETTEENTRY entry = {};
    if (Pictures.palette) GetPaletteEntries(Pictures.palette, (UINT)index, 1, &entry);
    return entry;
}

// A device context of the dialog with the page palette realised in it.
struct PaletteDC {
    HWND window;
    HDC dc;
    HPALETTE old = 0;
    explicit PaletteDC(HWND w, HDC given = 0) : window(given ? 0 : w), dc(given ? given : GetDC(w)) {
        if (Pictures.palette) {
            old = SelectPalette(dc, Pictures.palette, FALSE);
            RealizePalette(dc);
        }
    }
    ~PaletteDC() {
        if (old) SelectPalette(dc, old, FALSE);
        if (window) ReleaseDC(window, dc);
    }
};

// The target's letter in its cell; in the cell's own colour it wipes out.
void DrawLetter(HDC dc, int target, int index, bool wipe) {
    GridCell cell = CellOfIndex(index);
    PALETTEENTRY e = Entry(index);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, wipe ? PALETTEINDEX(index) : LetterColour(e.peRed, e.peGreen, e.peBlue));
    char letter = TargetLetter(target);
    TextOutA(dc, cell.x + 4, cell.y + 1, &letter, 1);
}

void PaintGrid(HDC dc) {
    RECT frame = {kGridOrigin - 5, kGridOrigin - 5, kGridEnd + 7, kGridEnd + 7};
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    if (!Pictures.palette) return;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int i = 0; i < 256; i++) {
        GridCell cell = CellOfIndex(i);
        HBRUSH brush = CreateSolidBrush(PALETTEINDEX(i));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Rectangle(dc, cell.x, cell.y, cell.x + kGridSquare, cell.y + kGridSquare);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
    SelectObject(dc, oldPen);
    DrawLetter(dc, Target, Indexes[Target], false);
}

void FrameCell(HWND dialog, HDC dc, const GridCell& cell, COLORREF colour) {
    BrziTavor(dialog, dc, cell.x - 1, cell.y - 1, kGridStep, kGridStep, colour, colour, 2);
}

void DrawReadouts(HDC dc, int index, COLORREF colour) {
    PALETTEENTRY e = Entry(index);
    char text[32];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    struct { int x, y; const char* format; int value; } lines[] = {
        {20, 346, "Red=%d", e.peRed}, {20, 362, "Green=%d", e.peGreen}, {20, 378, "Blue=%d", e.peBlue},
        {100, 345, "Index=%d", index}};
    for (const auto& line : lines) {
        int length = snprintf(text, sizeof text, line.format, line.value);
        TextOutA(dc, line.x, line.y, text, length);
    }
}

void ShowReadouts(HDC dc, int index) {
    DrawReadouts(dc, ShownIndex, kWipeGrey);
    DrawReadouts(dc, index, 0);
    ShownIndex = index;
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    Hovering = false;
    CheckRadioButton(dialog, IDC_PALETTE_TEXT, IDC_PALETTE_SEARCH, IDC_PALETTE_TEXT + Target);
    if (Display.bitsPerPixel <= 8) EnableWindow(GetDlgItem(dialog, IDC_PALETTE_24_BIT), FALSE);
    if (Pictures.palette)
        for (int t = 0; t < kTargetCount; t++)
            Indexes[t] = (int)GetNearestPaletteIndex(Pictures.palette, *TextColourSetting(t) & 0xFFFFFF);
    for (int t = 0; t < kTargetCount; t++) SavedIndexes[t] = Indexes[t];
    return TRUE;
}

LRESULT OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    {
        PaletteDC palette(dialog, dc);
        PaintGrid(dc);
    }
    EndPaint(dialog, &paint);
    return 0;
}

LRESULT OnTarget(HWND dialog, int id, int, LPARAM) {
    PaletteDC palette(dialog);
    DrawLetter(palette.dc, Target, Indexes[Target], true);
    Target = id - IDC_PALETTE_TEXT;
    DrawLetter(palette.dc, Target, Indexes[Target], false);
    return TRUE;
}

LRESULT OnMouseMove(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    GridCell cell;
    bool over = CellAtPoint((short)LOWORD(lParam), (short)HIWORD(lParam), &cell);
    if (over && Hovering && cell.index == Hovered.index) return 0;
    if (!over && !Hovering) return 0;
    PaletteDC palette(dialog);
    if (Hovering) FrameCell(dialog, palette.dc, Hovered, kWipeGrey);
    if (!over) {
        Hovering = false;
        ReleaseCapture();
        return 0;
    }
    // Captured so that leaving the grid is seen even off the dialog.
    SetCapture(dialog);
    FrameCell(dialog, palette.dc, cell, kFrameWhite);
    Hovering = true;
    Hovered = cell;
    ShowReadouts(palette.dc, cell.index);
    return 0;
}

LRESULT OnPick(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    GridCell cell;
    if (!CellAtPoint((short)LOWORD(lParam), (short)HIWORD(lParam), &cell)) return 0;
    PaletteDC palette(dialog);
    if (Indexes[Target] != cell.index) DrawLetter(palette.dc, Target, Indexes[Target], true);
    DrawLetter(palette.dc, Target, cell.index, false);
    Indexes[Target] = cell.index;
    return 0;
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    if (Pictures.palette)
        for (int t = 0; t < kTargetCount; t++) {
            PALETTEENTRY e = Entry(Indexes[t]);
            *TextColourSetting(t) = PaletteRelativeColour(e.peRed, e.peGreen, e.peBlue);
        }
    EndDialog(dialog, 1);
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    for (int t = 0; t < kTargetCount; t++) Indexes[t] = SavedIndexes[t];
    EndDialog(dialog, 1);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1000);
    return TRUE;
}

LRESULT OnTrueColour(HWND dialog, int, int, LPARAM) {
    *TextColourSetting(Target) = PickColour(dialog, *TextColourSetting(Target), CustomColours);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDOK, OnOk},
    {IDCANCEL, OnCancel},
    {IDC_HELP_BUTTON, OnHelp},
    {IDC_PALETTE_TEXT, OnTarget},
    {IDC_PALETTE_UNDERLINE, OnTarget},
    {IDC_PALETTE_SEARCH, OnTarget},
    {IDC_PALETTE_24_BIT, OnTrueColour},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {
    {WM_INITDIALOG, OnInit}, {WM_PAINT, OnPaint},
    {WM_LBUTTONUP, OnPick},  {WM_MOUSEMOVE, OnMouseMove},
};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK PaletteColourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

void ChoosePaletteColours(HWND owner, int target) {
    Target = target;
    DialogBoxParamA(Shell.instance, "LOCKDLG", owner, PaletteColourProc, 0);
}
