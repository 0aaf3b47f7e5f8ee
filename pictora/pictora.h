/* The image tools library pictora.dll, as the reader calls it. Pictures are
   device-independent bitmaps: a header (with its masks or colour table) and
   the pixel bits. Palettes and pixel buffers returned belong to the caller:
   DeleteObject the palettes, VirtualFree (MEM_RELEASE) the buffers. */
#ifndef PICTORA_H
#define PICTORA_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A palette for the picture: its own colour table, the fixed 256-colour cube
   when mode is 'd', else its 256 most frequent colours (16, 24, 32 bits). */
HPALETTE WINAPI CreateBIPalette(LPBITMAPINFOHEADER header, LPCVOID bits, char mode);

/* 24-bit pictures with biSizeImage filled in, changed in place. */
void WINAPI GrayScale(LPBITMAPINFOHEADER header, LPVOID bits);
void WINAPI CrnoBijelo(LPBITMAPINFOHEADER header, LPVOID bits);
/* The night page: light paper darkened, its grain and tint kept. */
void WINAPI NightShade(LPBITMAPINFOHEADER header, LPVOID bits);

/* A 1-bit copy of a 24-bit picture. The header needs room for two colour
   table entries; it is rewritten to describe the copy. */
LPVOID WINAPI CrnoBijeloBit(LPBITMAPINFOHEADER header, LPCVOID bits);

/* Black and white, not collapsed into system colours. */
HPALETTE WINAPI CreatePaletteBlackWhite(void);

/* A frame: top and left edges in colour1, bottom and right in colour2. With
   no dc, the window's is used. */
void WINAPI BrziTavor(HWND window, HDC dc, int x, int y, int width, int height,
                      COLORREF colour1, COLORREF colour2, int penWidth);
void WINAPI BrziTavorLine(HDC dc, int x, int y, int dx, int dy, COLORREF colour, int penWidth);

/* Mode 0 upside down, 1 mirrored (in place, returns bits); 2 and 3 a quarter
   turn counter-clockwise and clockwise into a new buffer, header updated. */
LPVOID WINAPI obrniImage(LPBITMAPINFOHEADER header, LPVOID bits, int mode);

#ifdef __cplusplus
}
#endif

#endif
