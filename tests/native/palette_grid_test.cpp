// The palette colour grid's geometry and colour rules.
#include <gtest/gtest.h>

#include "palette_grid.h"

namespace {

// Sixteen cells make a row and cells lie 20 apart from 9, so index 16 starts the second row at (9,
// 29) and 255 lands on 9 + 15 * 20 = 309 both ways.
TEST(PaletteGrid, CellsOfIndexes) {
    struct Case { int index, x, y; } cases[] = {{0, 9, 9}, {1, 29, 9}, {15, 309, 9}, {16, 9, 29}, {255, 309, 309}};
    for (const Case& c : cases) {
        GridCell cell = CellOfIndex(c.index);
        EXPECT_EQ(cell.x, c.x) << c.index;
        EXPECT_EQ(cell.y, c.y) << c.index;
        EXPECT_EQ(cell.index, c.index);
    }
}

TEST(PaletteGrid, PointsOnAndOffTheGrid) {
    // The gaps between squares belong to the square before them; the grid
    // ends at 324 in both directions.
    struct Case { int x, y, index; } cases[] = {
        {9, 9, 0}, {25, 25, 0}, {28, 9, 0}, {29, 9, 1}, {324, 324, 255}, {9, 324, 240},
        {8, 9, -1}, {9, 8, -1}, {325, 9, -1}, {9, 325, -1}, {-5, -5, -1}};
    // Division alone cannot settle the edges: (8 - 9) / 20 truncates to 0 and (325 - 9) / 20 is
    // still 15, so both bounds need their own test.
    for (const Case& c : cases) {
        GridCell cell = {};
        bool on = CellAtPoint(c.x, c.y, &cell);
        EXPECT_EQ(on, c.index >= 0) << c.x << "," << c.y;
        if (on) {
            EXPECT_EQ(cell.index, c.index) << c.x << "," << c.y;
        }
    }
}

TEST(PaletteGrid, LettersAndTheirColours) {
    EXPECT_EQ(TargetLetter(kTargetText), 'T');
    EXPECT_EQ(TargetLetter(kTargetUnderline), 'U');
    EXPECT_EQ(TargetLetter(kTargetSearch), 'S');
    struct Case { int r, g, b; uint32_t letter; } cases[] = {
        {0, 0, 0, 0xFFFFFF}, {200, 200, 240, 0xFFFFFF}, {201, 0, 0, 0}, {0, 201, 0, 0}, {0, 0, 241, 0},
        {255, 255, 255, 0}};
    // One channel above its limit is enough for a black letter; the limits themselves, 200, 200
    // and 240, still give white.
    for (const Case& c : cases)
        EXPECT_EQ(LetterColour((uint8_t)c.r, (uint8_t)c.g, (uint8_t)c.b), c.letter) << c.r << "," << c.g << "," << c.b;
}

TEST(PaletteGrid, PaletteRelativeColours) {
    // Red goes into the lowest byte and blue into the third, under a fixed top byte of 2 that
    // stays even for black.
    EXPECT_EQ(PaletteRelativeColour(0x12, 0x34, 0x56), 0x02563412u);
    EXPECT_EQ(PaletteRelativeColour(0, 0, 0), 0x02000000u);
}

}  // namespace
