// Marking lines with the mouse: which clicks mark, which line a click
// marks, how marks flip, and the pages of the underlines list.
#include <gtest/gtest.h>

#include <vector>

#include "search_match.h"
#include "underline_rules.h"

namespace {

// The book 792 pixels wide in an 800-pixel client area, 20 pixels down.
UnderlineClick At(int x, int y, int openPage = 4) { return {x, y, 800, 4, 20, openPage}; }

TEST(UnderlineRules, WhichClicksMarkLines) {
    struct { bool mode; int x; int page; bool marks; } cases[] = {
        {true, 400, 4, true},
        {false, 400, 4, false},   // cursor mode off: a page turn
        {true, 400, 0, false},    // the first spread is never underlined
        {true, 400, 2, true},
        {true, 14, 4, false},     // within 10 pixels of the book's left edge
        {true, 15, 4, true},
        {true, 755, 4, true},
        {true, 756, 4, false},    // within 40 pixels of the right edge
    };
    for (auto& c : cases)
        EXPECT_EQ(IsUnderlineClick(c.mode, At(c.x, 300, c.page)), c.marks) << c.x << " page " << c.page;
}

TEST(UnderlineRules, RightHalfIsTheOpenPageLeftHalfTheNext) {
    int side = -1;
    EXPECT_EQ(ClickedPage(At(401, 300, 6), &side), 6);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(ClickedPage(At(400, 300, 6), &side), 7);
    EXPECT_EQ(side, 0);
}

TEST(UnderlineRules, TheLineDrawnAtTheClickedHeight) {
    // Lines 100..103 drawn at 29, 48, 67 and 86 (19 pixels each); the table
    // counts from 20 pixels below the book's top edge.
    LinePositionTable table = {5, 29, 48, 67, 86};
    struct { int y; int line; } cases[] = {
        {20 + 20 + 4, -1},    // above the first drawn line: nothing
        {20 + 20 + 5, 100},   // the table's first band
        {20 + 20 + 47, 101},
        {20 + 20 + 48, 102},
        {20 + 20 + 85, 103},
        {20 + 20 + 86, -1},   // below the last line of the page
    };
    for (auto& c : cases) EXPECT_EQ(LineAtClick(At(600, c.y), table, 100, 104), c.line) << c.y;
    // A click in the middle of a drawn line, with the line height of the
    // shipped text font, marks that line.
    for (int k = 0; k < 3; k++) EXPECT_EQ(LineAtClick(At(600, 20 + table[k + 1] + 9), table, 100, 104), 100 + k);
}

TEST(UnderlineRules, TableHoldsEightyEntries) {
    LinePositionTable table;
    for (int k = 0; k < kLinePositionEntries; k++) table[k] = 5 + 10 * k;
    EXPECT_EQ(LineAtClick(At(600, 40 + 5 + 10 * 78), table, 0, 200), 78);
    EXPECT_EQ(LineAtClick(At(600, 40 + 5 + 10 * 79), table, 0, 200), -1) << "no entry beyond the table";
}

TEST(UnderlineRules, MarksFlip) {
    struct { unsigned char mark, toggled, shown, after; } cases[] = {
        {0, 255, 200, 0}, {255, 0, 201, 255}, {200, 255, 200, 0}, {201, 255, 200, 255}, {50, 255, 200, 50},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ToggledMark(c.mark), c.toggled) << (int)c.mark;
        EXPECT_EQ(ShownHitMark(c.mark), c.shown) << (int)c.mark;
        EXPECT_EQ(MarkAfterHit(c.mark), c.after) << (int)c.mark;
    }
    EXPECT_EQ(MarkAfterHit(ShownHitMark(255)), 255) << "a hit on an underlined line is underlined again";
    EXPECT_EQ(MarkAfterHit(ShownHitMark(0)), 0);
}

TEST(UnderlineRules, OneRowPerPageWithUnderlines) {
    std::vector<unsigned char> marks = {0, 255, 255, 0, 200, 201, 255, 0, 255};
    std::vector<int> pages = {2, 2, 2, 3, 3, 3, 4, 5, 1131};
    std::vector<int> rows(marks.size());
    int n = UnderlinedPages(marks.data(), pages.data(), (int)marks.size(), rows.data());
    ASSERT_EQ(n, 3);   // only 255 counts: the hits on page 3 do not
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 4);
    EXPECT_EQ(rows[2], 1131);
    EXPECT_EQ(UnderlinedPages(marks.data(), pages.data(), 1, rows.data()), 0);
}

TEST(SearchSteps, HitButtons) {
    struct { HitStep step; int current, last, next; } cases[] = {
        {kHitFirst, 3, 9, 0},    {kHitLast, 3, 9, 9},      {kHitMiddle, 3, 9, 4},  {kHitMiddle, -1, 0, 0},
        {kHitNext, -1, 9, 0},    {kHitNext, 3, 9, 4},      {kHitNext, 9, 9, 9},    {kHitPrevious, -1, 9, 0},
        {kHitPrevious, 0, 9, 0}, {kHitPrevious, 5, 9, 4},  {kHitNext, -1, 0, 0},
    };
    for (auto& c : cases) EXPECT_EQ(StepHit(c.step, c.current, c.last), c.next) << c.step << " from " << c.current;
}

}  // namespace
