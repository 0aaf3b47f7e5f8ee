// The text of the pages: a page's lines and number drawn into a picture, the
// open spread drawn and shown, and a page drawn alone for the printer.
#pragma once
#include <windows.h>

#include "page_kinds.h"
#include "page_pictures.h"

enum {
    kRightTextX = 423, kLeftTextX = 28, kTextY = 29,
    kPositionTableSize = 80,
};

// Entry 0 the page's top, entry k + 1 the y at which its line k was drawn;
// the left page's table, then the right page's.
extern int LinePositions[2][kPositionTableSize];

// Lines first ... end - 1 drawn into target at x, y with the page number of
// the kind (page_kinds.h), in the script of the slot scriptIndex picks.
void DrawPageText(Picture& target, int x, int y, int kind, int first, int end, int scriptIndex);
// The open spread's two pages drawn onto the book picture as it stands.
void DrawSpreadText(void);
// Redraws the open spread (or the closed book) and shows it; nothing while
// the turn timer holds the book picture.
void DrawSpread(void);
// The first drawing after the start-up load.
void DrawFirstSpread(void);

// Page n drawn as the reader shows it, into a page-sized picture of its own:
// its side's page picture, its lines in its own translation's script, its
// own number; kFirstPagePicture gives the first-page picture. The line
// position tables stay as they are. Bottom-up BGR pixels, or 0.
enum { kFirstPagePicture = -2 };
const unsigned char* DrawPageForPrint(int page);
// The palette the page's picture is shown with.
HPALETTE PrintPalette(int page);
