// pictora.dll: the Windows side of the image tools. Picture work is in
// pixel_ops; here are palette handles, the strange-mask message, committed
// pages for returned buffers and the two line-drawing shortcuts.
#include "pictora.h"

#include <cstddef>

#include "pixel_ops.h"

namespace {

static_assert(sizeof(BITMAPINFOHEADER) == sizeof(pixel_ops::DibHeader), "header layouts differ");
static_assert(offsetof(BITMAPINFOHEADER, biBitCount) == offsetof(pixel_ops::DibHeader, biBitCount),
              "header layouts differ");
static_assert(offsetof(BITMAPINFOHEADER, biSizeImage) == offsetof(pixel_ops::DibHeader, biSizeImage),
              "header layouts differ");
static_assert(offsetof(BITMAPINFOHEADER, biClrUsed) == offsetof(pixel_ops::DibHeader, biClrUsed),
              "header layouts differ");

const WORD kPaletteVersion = 0x300;

// Buffers handed back are committed pages: the reader frees them with VirtualFree.
void* CommitPages(size_t bytes) { return VirtualAlloc(NULL, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE); }
void ReleasePages(void* block) { VirtualFree(block, 0, MEM_RELEASE); }
const pixel_ops::PixelMemory kPageMemory = {CommitPages, ReleasePages};

pixel_ops::DibHeader* Dib(LPBITMAPINFOHEADER header) { return reinterpret_cast<pixel_ops::DibHeader*>(header); }

HPALETTE MakePalette(const pixel_ops::PaletteColour* colours, int count, BYTE flags) {
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY palPalEntry[pixel_ops::kPaletteSize];
    } palette;
    palette.palVersion = kPaletteVersion;
    palette.palNumEntries = (WORD)count;
    for (int i = 0; i < count; i++) {
        palette.palPalEntry[i].peRed = colours[i].red;
        palette.palPalEntry[i].peGreen = colours[i].green;
        palette.palPalEntry[i].peBlue = colours[i].blue;
        palette.palPalEntry[i].peFlags = flags;
    }
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

// Draws from one point to another with the pen, then puts the old pen back.
void DrawWithPen(HDC dc, HPEN pen, int fromX, int fromY, int toX1, int toY1, int toX2, int toY2) {
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, fromX, fromY, NULL);
    LineTo(dc, toX1, toY1);
    MoveToEx(dc, fromX, fromY, NULL);
    LineTo(dc, toX2, toY2);
    SelectObject(dc, previous);
}

}  // namespace

extern "C" {

HPALETTE WINAPI CreateBIPalette(LPBITMAPINFOHEADER header, LPCVOID bits, char mode) {
    pixel_ops::PaletteEntries entries;
    pixel_ops::PaletteOutcome outcome = pixel_ops::BuildPalette(Dib(header), bits, mode, kPageMemory, &entries);
    if (outcome == pixel_ops::kNoPalette) return NULL;
    if (outcome == pixel_ops::kMasksStrange)
        MessageBoxA(NULL, "These DWORD masks look strange!\n\nI'm going to substitute a halftone palette.",
                    "Problem?", MB_ICONINFORMATION);
    return MakePalette(entries.colour, entries.count, 0);
}

void WINAPI GrayScale(LPBITMAPINFOHEADER header, LPVOID bits) { pixel_ops::GrayScale(Dib(header), bits); }

void WINAPI CrnoBijelo(LPBITMAPINFOHEADER header, LPVOID bits) { pixel_ops::CrnoBijelo(Dib(header), bits); }

void WINAPI NightShade(LPBITMAPINFOHEADER header, LPVOID bits) { pixel_ops::NightShade(Dib(header), bits); }

LPVOID WINAPI CrnoBijeloBit(LPBITMAPINFOHEADER header, LPCVOID bits) {
    return pixel_ops::CrnoBijeloBit(Dib(header), bits, kPageMemory);
}

HPALETTE WINAPI CreatePaletteBlackWhite(void) { return MakePalette(pixel_ops::kBlackWhite, 2, PC_NOCOLLAPSE); }

void WINAPI BrziTavor(HWND window, HDC dc, int x, int y, int width, int height, COLORREF colour1,
                      COLORREF colour2, int penWidth) {
    HPEN pen1 = CreatePen(PS_SOLID, penWidth, colour1);
    HPEN pen2 = CreatePen(PS_SOLID, penWidth, colour2);
    if (pen1 && pen2) {
        HDC target = dc ? dc : GetDC(window);
        SetROP2(target, R2_COPYPEN);
        int right = x + width - 1, bottom = y + height - 1;
        // Line ends are left out, as LineTo does.
        DrawWithPen(target, pen1, x, y, right, y, x, bottom);
        DrawWithPen(target, pen2, right, bottom, x, bottom, right, y);
        if (!dc) ReleaseDC(window, target);
    }
    if (pen1) DeleteObject(pen1);
    if (pen2) DeleteObject(pen2);
}

void WINAPI BrziTavorLine(HDC dc, int x, int y, int dx, int dy, COLORREF colour, int penWidth) {
    HPEN pen = CreatePen(PS_SOLID, penWidth, colour);
    if (!pen) return;
    SetROP2(dc, R2_COPYPEN);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x, y, NULL);
    LineTo(dc, x + dx, y + dy);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

LPVOID WINAPI obrniImage(LPBITMAPINFOHEADER header, LPVOID bits, int mode) {
    return pixel_ops::ObrniImage(Dib(header), bits, mode, kPageMemory);
}

}  // extern "C"
