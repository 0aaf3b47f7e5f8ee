// Arabic as the reader draws it: each line right-aligned, read from right to
// left, and the verse label where a verse's end marker stands, at the left
// end of the verse's last line. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader_session.h"
#include "window_driver.h"

namespace {

// The left page of the open book: English + Arabic shows chapter 1 in
// Arabic there (page 5).
const RECT kLeftPage = {26, 175, 380, 540};   // inside the page border, below the heading
const int kWidth = kLeftPage.right - kLeftPage.left, kHeight = kLeftPage.bottom - kLeftPage.top;

class ReaderArabic : public ReaderSession {
protected:
    std::vector<unsigned> LeftPageWithLabels(int showLabels) {
        ReaderFolder folder("vellora-arabic-labels");
        // The Windows-1256 Arabic, whose lines never share a row of the screen
        // (the exact text's marks reach into the rows of the lines beside; its
        // labels are checked against a reference rendering in shaped_text_test).
        folder.SetSettingsText(kSlot2File, "arabtext.tx_");
        PrepareQuietStart(folder);
        folder.SetSettingsInt(kShowVerseLabels, showLabels);
        std::vector<unsigned> area;
        if (Start(folder)) area = ScreenArea(kLeftPage);
        End();
        return area;
    }
};

// The text colour of the page: the darkest pixels.
bool IsInk(unsigned colour) {
    int r = colour >> 16 & 255, g = colour >> 8 & 255, b = colour & 255;
    return r + g + b < 200;
}

TEST_F(ReaderArabic, VerseLabelStandsAtTheLeftEndOfItsLine) {
    std::vector<unsigned> with = LeftPageWithLabels(1), without = LeftPageWithLabels(0);
    ASSERT_EQ(with.size(), (size_t)(kWidth * kHeight));
    ASSERT_EQ(without.size(), with.size());
    int rowsWithLabel = 0, rowsOfText = 0;
    for (int y = 0; y < kHeight; y++) {
        const unsigned* a = &with[y * kWidth];
        const unsigned* b = &without[y * kWidth];
        int leftInkWithout = kWidth, rightInkWithout = -1, leftInkWith = kWidth, rightmostDifference = -1;
        for (int x = 0; x < kWidth; x++) {
            if (IsInk(b[x])) {
                leftInkWithout = std::min(leftInkWithout, x);
                rightInkWithout = x;
            }
            if (IsInk(a[x])) leftInkWith = std::min(leftInkWith, x);
            if (a[x] != b[x]) rightmostDifference = x;
        }
        if (rightInkWithout >= 0) rowsOfText++;
        if (rightmostDifference < 0) continue;
        rowsWithLabel++;
        // The words are where they were; the label was added on their left.
        ASSERT_LT(rightmostDifference, leftInkWithout) << "row " << y + kLeftPage.top;
        ASSERT_LT(leftInkWith, leftInkWithout) << "row " << y + kLeftPage.top;
    }
    EXPECT_GT(rowsOfText, 100) << "the left page shows the Arabic text";
    EXPECT_GT(rowsWithLabel, 40) << "seven verse labels of chapter 1";
}

}  // namespace
