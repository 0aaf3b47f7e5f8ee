// The blue screen behind the uninstaller's boxes, with its painted title.
#pragma once
#include <windows.h>

struct Backdrop {
    HBITMAP bitmap;      // 8-bit DIB section of the screen's size
    HPALETTE palette;    // the same 256 blues
    HFONT titleFont;
    int width, height;
    bool titled;         // the title is written on the first paint
};

bool CreateBackdrop(Backdrop* backdrop, int width, int height);
// Copies the backdrop to the window at (0, 0), writing the title first once.
void PaintBackdrop(Backdrop* backdrop, HDC dc);
void DestroyBackdrop(Backdrop* backdrop);
