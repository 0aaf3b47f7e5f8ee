// Printed pages: the picture's place on the paper, the slots of a side, the
// pages of each side for every range, the copies and the setup figures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "print_layout.h"

namespace {

const PaperMetrics kLetter300 = {2550, 3300, 300, 300};

TEST(PrintLayout, MulDivRoundsToNearestAndRefusesZero) {
    EXPECT_EQ(MulDivRound(396, 1440, 600), 950);    // 950.4
    EXPECT_EQ(MulDivRound(516, 1440, 600), 1238);   // 1238.4
    EXPECT_EQ(MulDivRound(5, 1, 2), 3);
    EXPECT_EQ(MulDivRound(-5, 1, 2), -3);
    EXPECT_EQ(MulDivRound(7, 3, 0), -1);
    EXPECT_EQ(MulDivRound(0x7fffffff, 4, 1), -1);
}

TEST(PrintLayout, PictureRectangleForEveryStyle) {
    struct Case {
        const char* name;
        PictureSetup setup;
        PaperMetrics paper;
        PrintRect expected;
    } cases[] = {
        // The whole picture at 1440 per inch on a 600 dpi printer.
        {"custom full size", {kStyleCustom, true, true, {0, 0, 100, 100}}, {4800, 6600, 600, 600}, {0, 0, 950, 1238}},
        // 10 % of 396 is taken as 39 before the scaling.
        {"custom placed", {kStyleCustom, true, true, {10, 20, 50, 50}}, kLetter300, {187, 494, 950, 1238}},
        // Cut to the paper.
        {"custom beyond the paper", {kStyleCustom, true, true, {100, 0, 1000, 1000}}, kLetter300, {1901, 0, 649, 3300}},
        // Proportions kept: h = 300 * 2550 * 516 / (396 * 300) = 3322, taller
        // than the paper, so the centring moves it up and the cut keeps 3300.
        {"compute portrait centred", {kStyleCompute, true, true, {0, 0, 50, 50}}, kLetter300, {0, 0, 2550, 3300}},
        {"compute portrait wide paper", {kStyleCompute, true, true, {0, 0, 50, 50}}, {3300, 5000, 300, 300},
         {0, 350, 3300, 4300}},
        {"compute portrait not centred", {kStyleCompute, true, false, {0, 0, 50, 50}}, {3300, 5000, 300, 300},
         {0, 0, 3300, 4300}},
        // Landscape: w = 300 * 2550 * 396 / (516 * 300) = 1956, centred.
        {"compute landscape", {kStyleCompute, false, true, {0, 0, 50, 50}}, {3300, 2550, 300, 300}, {672, 0, 1956, 2550}},
        {"compute landscape unequal dpi", {kStyleCompute, false, false, {0, 0, 50, 50}}, {3300, 2550, 300, 600},
         {0, 0, 978, 2550}},
        {"fit to page", {kStyleFit, true, true, {5, 5, 5, 5}}, kLetter300, {0, 0, 2550, 3300}},
        // A missing printer reports no resolution: nothing to lay out.
        {"no resolution", {kStyleCompute, true, true, {0, 0, 50, 50}}, {2550, 3300, 0, 0}, {0, 0, 0, 0}},
        {"no paper", {kStyleCustom, true, true, {0, 0, 50, 50}}, {0, 0, 300, 300}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PrintRect r = PictureRectangle(c.setup, c.paper, 396, 516);
        EXPECT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_EQ(r.w, c.expected.w) << c.name;
        EXPECT_EQ(r.h, c.expected.h) << c.name;
    }
}

TEST(PrintLayout, SlotsFillRowsWhileTheyFit) {
    // 950 x 1238 from the corner: two a row, two rows on a letter sheet.
    SlotGrid four = LayOutSlots({0, 0, 950, 1238}, 2550, 3300, true);
    ASSERT_EQ(four.slots.size(), 4u);
    EXPECT_EQ(four.columns, 2);
    EXPECT_EQ(four.rows, 2);
    EXPECT_EQ(four.slots[1].x, 950);
    EXPECT_EQ(four.slots[2].y, 1238);
    EXPECT_EQ(four.slots[3].x, 950);
    // The first picture's offset is the gap between pictures too.
    SlotGrid gaps = LayOutSlots({100, 50, 500, 1000}, 2550, 3300, true);
    EXPECT_EQ(gaps.columns, 4);   // 100, 700, 1300, 1900; 2500 would pass the edge
    EXPECT_EQ(gaps.rows, 3);      // 50, 1100, 2150
    EXPECT_EQ(gaps.slots[5].x, 700);
    EXPECT_EQ(gaps.slots[5].y, 1100);
    // One picture without several a side, or when the next one would not fit.
    EXPECT_EQ(LayOutSlots({0, 0, 950, 1238}, 2550, 3300, false).slots.size(), 1u);
    EXPECT_EQ(LayOutSlots({0, 0, 2550, 3300}, 2550, 3300, true).slots.size(), 1u);
    EXPECT_TRUE(LayOutSlots({0, 0, 0, 0}, 2550, 3300, true).slots.empty());
    // A sliver does not walk forever.
    EXPECT_LE(LayOutSlots({0, 0, 1, 1}, 2550, 3300, true).slots.size(), 1024u);
}

TEST(PrintLayout, PageRanges) {
    const int chapters[4] = {2, 3, 8, 11};   // title pages of four chapters
    struct Case {
        int range, current, from, end, chapter;
        bool single;
        int page;
    } cases[] = {
        {kRangeAll, 10, 2, 20, 0, false, 0},
        {kRangeRight, 10, 0, 1, 0, true, 10},
        {kRangeLeft, 10, 0, 1, 0, true, 11},
        {kRangeBook, 10, 0, 1, 0, true, kBookPageSlot},
        // The chapter holding the left page p + 1.
        {kRangeChapter, 2, 3, 8, 1, false, 0},
        {kRangeChapter, 6, 3, 8, 1, false, 0},
        {kRangeChapter, 8, 8, 11, 2, false, 0},
        {kRangeChapter, 10, 11, 20, 3, false, 0},   // the last chapter runs to the end
        {kRangeChapter, 0, 2, 3, 0, false, 0},      // never the first spread
    };
    for (const Case& c : cases) {
        PageRange r = PrintPageRange(c.range, c.current, 20, chapters, 4);
        EXPECT_EQ(r.from, c.from) << c.range << " at " << c.current;
        EXPECT_EQ(r.end, c.end) << c.range << " at " << c.current;
        EXPECT_EQ(r.chapter, c.chapter) << c.range << " at " << c.current;
        EXPECT_EQ(r.single, c.single) << c.range << " at " << c.current;
        EXPECT_EQ(r.page, c.page) << c.range << " at " << c.current;
    }
}

std::vector<int> Pages(const SheetSide& side) { return side.pages; }

TEST(PrintLayout, FourPicturesASideWithTheBacksOrdered) {
    SlotGrid grid = LayOutSlots({0, 0, 950, 1238}, 2550, 3300, true);
    ASSERT_TRUE(OrdersBacks(true, true, grid));
    std::vector<SheetSide> sides = LayOutSides({2, 200, 0, false, 0}, grid, true);
    ASSERT_GE(sides.size(), 2u);
    EXPECT_EQ(Pages(sides[0]), (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(Pages(sides[1]), (std::vector<int>{5, 3, 9, 7}));
    EXPECT_FALSE(sides[0].back);
    EXPECT_TRUE(sides[1].back);
    EXPECT_EQ(sides[1].sheet, 1);
    EXPECT_EQ(Pages(sides[2]), (std::vector<int>{10, 12, 14, 16}));
    EXPECT_EQ(sides[2].sheet, 2);
    // Pages 2 to 7: the last row's single picture has its back at the row's
    // far end, and page 7 is printed.
    sides = LayOutSides({2, 8, 0, false, 0}, grid, true);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(Pages(sides[0]), (std::vector<int>{2, 4, 6, -1}));
    EXPECT_EQ(Pages(sides[1]), (std::vector<int>{5, 3, -1, 7}));
    // One page: its back is sent empty.
    sides = LayOutSides({2, 3, 0, false, 0}, grid, true);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(Pages(sides[1]), (std::vector<int>{-1, -1, -1, -1}));
}

// Every page of the range exactly once; each back page behind its front
// predecessor, mirrored within the row.
TEST(PrintLayout, OrderedBacksPrintEveryPageOnceForEveryGridAndLength) {
    for (int columns = 1; columns <= 3; columns++)
        for (int rows = 1; rows <= 3; rows++) {
            if (columns * rows < 2) continue;
            SlotGrid grid = {std::vector<PrintRect>(columns * rows, PrintRect{0, 0, 1, 1}), columns, rows};
            int perSheet = 2 * columns * rows;
            for (int length = 1; length <= 2 * perSheet; length++) {
                const int from = 2, end = from + length;
                std::vector<SheetSide> sides = LayOutSides({from, end, 0, false, 0}, grid, true);
                std::string where = std::to_string(columns) + "x" + std::to_string(rows) + " length " + std::to_string(length);
                ASSERT_EQ(sides.size() % 2, 0u) << where;
                ASSERT_EQ((int)sides.size() / 2, (length + perSheet - 1) / perSheet) << where;
                std::map<int, int> printed;
                for (size_t s = 0; s < sides.size(); s += 2) {
                    const SheetSide &front = sides[s], &back = sides[s + 1];
                    int first = from + (int)s / 2 * perSheet;
                    for (int i = 0; i < columns * rows; i++) {
                        int expectedFront = first + 2 * i < end ? first + 2 * i : -1;
                        EXPECT_EQ(front.pages[i], expectedFront) << where << " slot " << i;
                        int mirrored = i / columns * columns + columns - 1 - i % columns;
                        int expectedBack = expectedFront >= 0 && expectedFront + 1 < end ? expectedFront + 1 : -1;
                        EXPECT_EQ(back.pages[mirrored], expectedBack) << where << " slot " << i;
                        if (front.pages[i] >= 0) printed[front.pages[i]]++;
                        if (back.pages[i] >= 0) printed[back.pages[i]]++;
                    }
                }
                for (int p = from; p < end; p++) EXPECT_EQ(printed[p], 1) << where << " page " << p;
                EXPECT_EQ((int)printed.size(), length) << where;
            }
        }
}

TEST(PrintLayout, SidesInOrderWithoutOrderedBacks) {
    SlotGrid one = LayOutSlots({0, 0, 2550, 3300}, 2550, 3300, false);
    std::vector<SheetSide> sides = LayOutSides({2, 7, 0, false, 0}, one, false);
    ASSERT_EQ(sides.size(), 5u);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Pages(sides[i]), std::vector<int>{2 + i});
        EXPECT_EQ(sides[i].sheet, i + 1);
        EXPECT_FALSE(sides[i].back);
    }
    SlotGrid four = LayOutSlots({0, 0, 950, 1238}, 2550, 3300, true);
    EXPECT_FALSE(OrdersBacks(true, false, four));
    EXPECT_FALSE(OrdersBacks(false, true, four));
    EXPECT_FALSE(OrdersBacks(true, true, one));
    sides = LayOutSides({2, 7, 0, false, 0}, four, false);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(Pages(sides[0]), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Pages(sides[1]), (std::vector<int>{6, -1, -1, -1}));
    // A one-page range prints its page whatever the walk's bounds.
    sides = LayOutSides({0, 1, 0, true, 11}, four, true);
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(Pages(sides[0]), (std::vector<int>{11, -1, -1, -1}));
    EXPECT_TRUE(LayOutSides({2, 7, 0, false, 0}, SlotGrid{{}, 0, 0}, false).empty());
}

std::vector<int> FirstPages(const std::vector<SheetSide>& sides) {
    std::vector<int> pages;
    for (const SheetSide& s : sides) pages.push_back(s.pages[0]);
    return pages;
}

TEST(PrintLayout, CopiesRepeatAndNeverContinue) {
    SlotGrid one = LayOutSlots({0, 0, 2550, 3300}, 2550, 3300, false);
    std::vector<SheetSide> two = LayOutSides({2, 4, 0, false, 0}, one, false);
    std::vector<SheetSide> three = LayOutSides({2, 5, 0, false, 0}, one, false);
    struct Case {
        const std::vector<SheetSide>& sides;
        int copies;
        bool collate, doubleSide;
        std::vector<int> pages;
    } cases[] = {
        {two, 2, true, false, {2, 3, 2, 3}},
        {two, 2, false, false, {2, 2, 3, 3}},
        {two, 1, false, false, {2, 3}},
        {two, 0, true, false, {2, 3}},
        {two, 3, true, false, {2, 3, 2, 3, 2, 3}},
        {three, 2, false, false, {2, 2, 3, 3, 4, 4}},
        // Printed on both sides, a sheet carries two sides; a copy never
        // starts on the back of the one before.
        {two, 2, false, true, {2, 3, 2, 3}},
        {three, 2, true, true, {2, 3, 4, -1, 2, 3, 4, -1}},
        {three, 2, false, true, {2, 3, 2, 3, 4, -1, 4, -1}},
        {three, 1, true, true, {2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstPages(WithCopies(c.sides, c.copies, c.collate, c.doubleSide)), c.pages)
            << c.sides.size() << " sides, " << c.copies << " " << c.collate << " " << c.doubleSide;
    std::vector<SheetSide> single = LayOutSides({0, 1, 0, true, 6}, one, false);
    EXPECT_EQ(FirstPages(WithCopies(single, 3, false, false)), (std::vector<int>{6, 6, 6}));
}

TEST(PrintLayout, CopiesFromTheDialogOrThePrinterSettings) {
    struct Case {
        int dialogCopies;
        bool dialogCollate, modeHasCopies;
        int modeCopies;
        bool modeHasCollate, modeCollate;
        int copies;
        bool collate;
    } cases[] = {
        {2, true, true, 1, true, false, 2, true},     // the dialog's own count and flag
        {2, false, true, 1, true, true, 2, false},
        {1, false, true, 3, true, true, 3, true},     // left to the driver: its collation
        {1, true, true, 3, true, false, 3, false},
        {1, true, true, 3, false, true, 3, false},    // no collation field: uncollated
        {2, true, false, 5, true, false, 2, true},    // no copies field: the dialog's
        {0, false, false, 0, false, false, 1, false},
    };
    for (const Case& c : cases) {
        CopyRequest r = RequestedCopies(c.dialogCopies, c.dialogCollate, c.modeHasCopies, c.modeCopies, c.modeHasCollate,
                                        c.modeCollate);
        EXPECT_EQ(r.copies, c.copies) << c.dialogCopies << " " << c.modeCopies;
        EXPECT_EQ(r.collate, c.collate) << c.dialogCopies << " " << c.modeCopies;
    }
}

TEST(PrintLayout, SetupFigures) {
    EXPECT_EQ(ZoomText(0), "Zoom: 1 x 12");
    EXPECT_EQ(ZoomText(4), "Zoom: 1 x 8");
    EXPECT_EQ(ZoomText(10), "Zoom: 1 x 2");
    EXPECT_EQ(ZoomText(11), "Zoom: 1 x 1");
    EXPECT_EQ(ZoomDivisor(0), 12);
    EXPECT_EQ(ZoomDivisor(11), 1);

    const unsigned half[4] = {0, 0, 50, 50};
    // 396 * 3 = 1188 bytes a row, 516 rows, 10 pages: 6.130080 MB, cut.
    EXPECT_EQ(RequiredDiskSpaceText(kStyleCompute, 24, half, 396, 516, 10), "6.13 MB");
    // 1 bit: rows of 52 bytes (396 + 31 to 416 bits).
    EXPECT_EQ(RequiredDiskSpaceText(kStyleFit, 1, half, 396, 516, 100), "2.68 MB");
    // Custom: 198 x 258 at 24 bits, rows of 596 bytes; 1 page = 0.153768.
    EXPECT_EQ(RequiredDiskSpaceText(kStyleCustom, 24, half, 396, 516, 1), "0.15 MB");
    EXPECT_EQ(RequiredDiskSpaceText(kStyleCustom, 24, half, 396, 516, 0), "0.00 MB");
    // Cut, not rounded: 0.026832.
    EXPECT_EQ(RequiredDiskSpaceText(kStyleCompute, 1, half, 396, 516, 1), "0.02 MB");

    PageRange all = {2, 100, 0, false, 0}, two = {2, 4, 0, false, 0}, single = {0, 1, 0, true, 5};
    EXPECT_EQ(NeededPapers(all, 1, false), 98);
    EXPECT_EQ(NeededPapers(all, 4, false), 25);
    EXPECT_EQ(NeededPapers(all, 4, true), 13);
    EXPECT_EQ(NeededPapers(two, 4, true), 1);
    EXPECT_EQ(NeededPapers(single, 4, false), 1);
}

TEST(PrintLayout, MarginFields) {
    struct Case {
        const char* text;
        MarginEdit result;
        unsigned value;
    } cases[] = {
        {"", kMarginKeep, 77}, {"80", kMarginTake, 80}, {"1000", kMarginTake, 1000}, {"0", kMarginTake, 0},
        {"1200", kMarginReset, 0}, {"abc", kMarginReset, 0}, {"12a", kMarginReset, 0}, {"-5", kMarginReset, 0},
        {"0000000080", kMarginTake, 8},   // only nine characters are read
    };
    for (const Case& c : cases) {
        unsigned value = 77;
        EXPECT_EQ(ReadMarginField(c.text, &value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

}  // namespace
