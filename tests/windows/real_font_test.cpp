// What the real text font gives the layout: Arabic script measured with the
// Arabic character set, and lines that fit the 340-pixel measure.
#include <gtest/gtest.h>

#include "book_invariants.h"
#include "gdi_book_surface.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "test_surface.h"

namespace {

TEST(RealFont, ShippedFontMetrics) {
    HDC dc = CreateCompatibleDC(0);
    for (int charset : {1, 178}) {
        HFONT font = CreateShippedTextFont(charset);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        EXPECT_EQ(tm.tmHeight, charset == 1 ? 19 : 20);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST(RealFont, EveryVerseLineFitsTheMeasure) {
    ScratchAppDir dir;
    for (const char* name : {"engtext.tx_", "arabtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    auto surface = MakeTestSurface(178);
    ASSERT_EQ(LoadTranslations(*surface, "engtext.tx_", "arabtext.tx_"), 1);
    HDC dc = CreateCompatibleDC(0);
    HFONT font = CreateShippedTextFont(178);
    HGDIOBJ old = SelectObject(dc, font);
    int measured = 0;
    for (int line = PageStart[4]; line < LineCount; line++) {
        if (LineTag[line] != kLineOrdinary) continue;   // titles are drawn in their own fonts
        SIZE size;
        GetTextExtentPoint32A(dc, LineStore[line], lstrlenA(LineStore[line]), &size);
        ASSERT_LE(size.cx, 340) << "line " << line << ": " << LineStore[line];
        measured++;
    }
    EXPECT_GT(measured, 10000);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

}  // namespace
