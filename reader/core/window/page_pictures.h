// The page pictures: the page picture and its mirror image (the turning
// right and left pages), the open spread composed of them, the first-page
// picture the closed book shows, their clean copies, and showing them in
// the main window.
#pragma once
#include <windows.h>

// A 24-bit picture GDI can draw into.
struct Picture {
    HBITMAP bitmap;
    unsigned char* bits;
    int width, height;
};

struct PagePictures {
    Picture book;        // the open spread
    Picture rightPage;   // the page picture: the turning right page
    Picture leftPage;    // its mirror image: the turning left page
    HPALETTE palette;    // the page picture's palette, realised on palette displays
};
extern PagePictures Pictures;

// Loads the page and first-page pictures named in the settings and builds
// the book picture. Messages for bad files; the reader goes on without them.
void LoadPagePictures(HWND owner);
void FreePagePictures(void);
// A page picture file read from AppDir\name, or the reader's message for
// what is wrong with it (owner its window) and 0. Free the pixels with free().
unsigned char* ReadPagePictureReporting(HWND owner, const char* name);
// Installs pixels already in the page's colour mode as the page picture, or
// as the first-page picture.
void InstallPagePixels(unsigned char* pixels);
void InstallFirstPagePixels(const unsigned char* pixels);

// Clean copies for redraws and the frame background of a running turn.
void RestoreBookPicture(void);
void RestoreRightPagePicture(void);
void RestoreLeftPagePicture(void);
void PutFirstPageIntoLeftPicture(void);
void SaveFrameBackground(void);
void RestoreFrameBackground(void);
// A page-sized picture of its own holding the clean left or right page in
// the day's colours (the printer's), for a page drawn alone; 0 without
// pictures or memory.
Picture* CleanPageCopy(bool left);
// The palette of the day page, which CleanPageCopy holds.
HPALETTE DayPagePalette(void);
// The shown pages made again from the day page, shaded or not as the night
// page says (night_page.h); the caller redraws.
void ShadePagePictures(void);
// The first-page picture's pixels (bottom-up BGR) and palette.
const unsigned char* FirstPagePicturePixels(void);
HPALETTE FirstPagePicturePalette(void);

// Shows the book picture; while the book opens or closes, where the frame
// stands. The closed book when it is closed.
void PaintBook(HDC dc);
void ShowBook(HDC dc);
void DrawClosedBook(HDC dc);
// Shows the book picture shifted right by shift pixels, black to its left.
void ShowBookShifted(HDC dc, int shift);
// Shows the first-page picture alone at the given offset on black.
void ShowFirstPage(HDC dc, int offset);
