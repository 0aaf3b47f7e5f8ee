// The palette colour grid: 256 page-palette entries as 16 x 16 squares of
// 17 pixels with 3 between them, the letter that marks each colour's entry,
// and the palette-relative colour values a palette display draws with.
#pragma once
#include <stdint.h>

enum PaletteTarget { kTargetText = 0, kTargetUnderline = 1, kTargetSearch = 2, kTargetCount = 3 };

const int kGridOrigin = 9;      // client pixels of the first square's corner
const int kGridStep = 20;       // from one square to the next
const int kGridSquare = 17;     // a square's side
const int kGridColumns = 16;
const int kGridEnd = 324;       // the mouse counts as over the grid up to here

struct GridCell {
    int x, y;    // top-left corner of the square
    int index;   // palette index
};

GridCell CellOfIndex(int index);
// The cell under a client point, or false when the point is off the grid.
bool CellAtPoint(int x, int y, GridCell* cell);

// 'T', 'U' or 'S'.
char TargetLetter(int target);
// Letters are white on dark entries, black on light ones (0xBBGGRR values).
uint32_t LetterColour(uint8_t red, uint8_t green, uint8_t blue);
// The palette-relative colour of an entry, as the text is drawn with it.
uint32_t PaletteRelativeColour(uint8_t red, uint8_t green, uint8_t blue);
