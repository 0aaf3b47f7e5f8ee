// The open book: the page pictures, the text of the open spread drawn into
// the book picture, the closed book and the loading screen.
#pragma once
#include <windows.h>

enum {
    kRightTextX = 423, kLeftTextX = 28, kTextY = 29,
    kCentringWidth = 350,
    kPositionTableSize = 80,
};

// Page kinds of DrawPageText: which page number is written, which side.
enum PageKind {
    kLeftCurrent = 0, kLeftPrevious = 1, kRightCurrent = 2, kRightPrevious = 3,
    kLeftSearch = 10, kRightSearch = 12,
    kTurnRightPrevious = 100, kTurnLeftPrevious = 101, kTurnLeftCurrent = 102, kTurnRightCurrent = 103,
};

// A 24-bit picture GDI can draw into.
struct Picture {
    HBITMAP bitmap;
    unsigned char* bits;
    int width, height;
};

extern Picture BookPicture;        // the open spread
extern Picture RightPagePicture;   // the page picture: the turning right page
extern Picture LeftPagePicture;    // its mirror image: the turning left page
extern int BookX, BookY;           // where the book stands in the client area
// Entry 0 the page's top, entry k + 1 the y at which its line k was drawn;
// the left page's table, then the right page's.
extern int LinePositions[2][kPositionTableSize];
extern int ShownHitX;              // x of the page that last drew a search hit
extern int BookIsClosed;
extern HPALETTE PagePalette;       // the page picture's palette, realised on palette displays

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
// Shows the book picture shifted right by shift pixels, black to its left.
void ShowBookShifted(HDC dc, int shift);
// Shows the first-page picture alone at the given offset on black.
void ShowFirstPage(HDC dc, int offset);

void DrawPageText(Picture& target, int x, int y, int kind, int first, int end, int scriptIndex);
// Page n drawn as the reader shows it, into a page-sized picture of its own:
// its side's page picture, its lines in its own translation's script, its
// own number; kFirstPagePicture gives the first-page picture. The line
// position tables stay as they are. Bottom-up BGR pixels, or 0.
enum { kFirstPagePicture = -2 };
const unsigned char* DrawPageForPrint(int page);
// The palette the page's picture is shown with.
HPALETTE PrintPalette(int page);
// Redraws the open spread (or the closed book) and shows it.
void DrawSpread(void);
// The first drawing after the start-up load.
void DrawFirstSpread(void);
void ShowBook(HDC dc);
void PaintBook(HDC dc);
void DrawClosedBook(HDC dc);
void UpdateBookPosition(const RECT& client);

// The full-screen loading picture; its device context is where LoadBook
// measures and draws its progress (origin at the picture's corner).
HWND ShowLoadingScreen(void);
void DrawLoadingScreen(const DRAWITEMSTRUCT* item);
void RemoveLoadingScreen(HWND screen);
