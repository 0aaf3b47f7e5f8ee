// Printed pages: where the page picture goes on the paper, which pages a
// job prints on which side of which sheet, and the page setup dialog's
// figures. No window calls here.
#pragma once
#include <string>
#include <vector>

// Page ranges and page styles, numbered as their dialog buttons.
enum PrintRange { kRangeAll = 112, kRangeChapter = 113, kRangeRight = 114, kRangeBook = 115, kRangeLeft = 116 };
enum PageStyle { kStyleCompute = 101, kStyleFit = 102, kStyleCustom = 103 };

enum { kMarginLimit = 1000, kZoomLevels = 12, kBookPageSlot = -2, kEmptySlot = -1 };

struct PaperMetrics {
    int width, height;   // device pixels
    int dpiX, dpiY;      // pixels per inch
};

struct PrintRect {
    int x, y, w, h;
};

struct PictureSetup {
    int style;
    bool portrait;
    bool centre;
    unsigned margins[4];   // left, top, right, bottom in % of the picture
};

// a * b / c rounded to the nearest integer, halves away from zero; -1 when
// c is 0 or the result does not fit, as the platform's MulDiv.
int MulDivRound(int a, int b, int c);

// The picture's rectangle on the paper, cut to the paper. A paper without
// size or resolution gives an empty rectangle, never a division by zero.
PrintRect PictureRectangle(const PictureSetup& setup, const PaperMetrics& paper, int pictureWidth, int pictureHeight);

// The slots of one sheet side: the rectangle's picture, then to its right
// while it fits, and in further rows below while they fit (one slot only
// without several pages a side). columns is the length of every row.
struct SlotGrid {
    std::vector<PrintRect> slots;   // row by row, left to right
    int columns, rows;
};
SlotGrid LayOutSlots(const PrintRect& picture, int paperWidth, int paperHeight, bool severalPerSide);

// The pages of a range: from (inclusive) and end (exclusive), the chapter
// (0-based) for the current chapter range. chapterPages[k] is the page
// chapter k's title stands on.
struct PageRange {
    int from, end;
    int chapter;
    bool single;     // one page: page (kBookPageSlot for the first-page picture)
    int page;
};
PageRange PrintPageRange(int range, int currentPage, int pageCount, const int* chapterPages, int chapters);

// One side of a sheet: the page of each slot (kEmptySlot for none).
struct SheetSide {
    std::vector<int> pages;
    int sheet;    // 1-based
    bool back;
};

// Every side of a job, once. With the backs ordered by the program the front
// holds from, from + 2, ... in slot order and its back holds p + 1 behind
// every front page p, mirrored within its row; otherwise the sides hold the
// pages in order. Pages 0 and 1 (the first spread) are never printed.
std::vector<SheetSide> LayOutSides(const PageRange& range, const SlotGrid& grid, bool orderBacks);

// Whether the program orders the backs itself.
bool OrdersBacks(bool severalPerSide, bool doubleSide, const SlotGrid& grid);

// The sides as sent for copies: a sheet is a front with its back when the
// printer prints both sides, else one side. Collated copies repeat the whole
// job, uncollated ones each sheet; on both sides an odd job gets an empty
// last back when copies follow it.
std::vector<SheetSide> WithCopies(const std::vector<SheetSide>& sides, int copies, bool collate, bool doubleSide);

// The copies and collation the print dialog asked for: its own count and
// collate flag, unless it left several copies to the driver in the printer
// settings, whose collation then goes with them.
struct CopyRequest {
    int copies;
    bool collate;
};
CopyRequest RequestedCopies(int dialogCopies, bool dialogCollate, bool modeHasCopies, int modeCopies,
                            bool modeHasCollate, bool modeCollate);

// The page setup dialog's figures.
int ZoomDivisor(int level);                       // 12 at level 0 ... 1 at level 11
std::string ZoomText(int level);                  // "Zoom: 1 x 12" ... "Zoom: 1 x 2", "Zoom: 1 x 1"
std::string RequiredDiskSpaceText(int style, int bits, const unsigned margins[4], int pictureWidth, int pictureHeight,
                                  int pages);
int NeededPapers(const PageRange& range, int picturesOnFirstSide, bool orderBacks);

// A margin field's text: kKeep for an empty field, kTake with the value when
// it is a number up to kMarginLimit, kReset (value 0, field "0") otherwise.
enum MarginEdit { kMarginKeep, kMarginTake, kMarginReset };
MarginEdit ReadMarginField(const char* text, unsigned* value);
