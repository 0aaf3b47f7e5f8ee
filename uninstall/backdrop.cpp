#include "backdrop.h"

#include <string.h>

#include "uninstall_plan.h"

namespace {

const char kTitle[] = "Vellora - Uninstall";

struct BlueBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};
struct BluePalette {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
};

}  // namespace

bool CreateBackdrop(Backdrop* backdrop, int width, int height) {
    *backdrop = Backdrop{};
    if (width <= 0 || height <= 0) return false;
    BlueBitmapInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;   // bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 256;
    BluePalette palette{};
    palette.version = 0x300;
    palette.count = 256;
    for (int i = 0; i < 256; i++) {
        info.colours[i].rgbBlue = (BYTE)i;
        palette.entries[i].peBlue = (BYTE)i;
        palette.entries[i].peFlags = PC_NOCOLLAPSE;
    }
    void* bits = 0;
    backdrop->bitmap = CreateDIBSection(0, (BITMAPINFO*)&info, DIB_RGB_COLORS, &bits, 0, 0);
    if (!backdrop->bitmap) return false;
    FillBackdrop((unsigned char*)bits, width, height);
    GdiFlush();
    backdrop->palette = CreatePalette((LOGPALETTE*)&palette);
    backdrop->titleFont = CreateFontA(42, 20, 0, 0, 900, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_ROMAN, 0);
    backdrop->width = width;
    backdrop->height = height;
    return true;
}

void PaintBackdrop(Backdrop* backdrop, HDC dc) {
    if (!backdrop->bitmap) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(memory, backdrop->bitmap);
    if (!backdrop->titled) {
        backdrop->titled = true;
        HGDIOBJ oldFont = SelectObject(memory, backdrop->titleFont);
        SetBkMode(memory, TRANSPARENT);
        // A dark shadow, then the title itself a little to the right.
        SetTextColor(memory, RGB(0, 0, 128));
        TextOutA(memory, 10, 10, kTitle, (int)strlen(kTitle));
        SetTextColor(memory, PALETTERGB(0, 0, 255));
        TextOutA(memory, 13, 11, kTitle, (int)strlen(kTitle));
        SelectObject(memory, oldFont);
    }
    HPALETTE oldPalette = backdrop->palette ? SelectPalette(dc, backdrop->palette, FALSE) : 0;
    if (oldPalette) RealizePalette(dc);
    BitBlt(dc, 0, 0, backdrop->width, backdrop->height, memory, 0, 0, SRCCOPY);
    if (oldPalette) SelectPalette(dc, oldPalette, TRUE);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
}

void DestroyBackdrop(Backdrop* backdrop) {
    if (backdrop->bitmap) DeleteObject(backdrop->bitmap);
    if (backdrop->palette) DeleteObject(backdrop->palette);
    if (backdrop->titleFont) DeleteObject(backdrop->titleFont);
    *backdrop = Backdrop{};
}
