// Small rules of the reader that need no window: the options dialog's delay
// box, the text fonts, the page-turn steps and the page pictures.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "option_rules.h"
#include "page_picture.h"
#include "page_turn_frames.h"
#include "page_turn_steps.h"
#include "scratch_app_dir.h"
#include "text_font_rules.h"

namespace {

// A number over 1000 is cut to 1000 with a beep and the box rewritten, so "1001" gives 1000. Text
// that is not a plain number, "12a" or "-5", falls back to 10 in the same loud way. Small numbers
// and an empty box are raised to 10 silently: "5" gives 10 with no beep and no rewrite.
TEST(DelayBox, TypedTextGivesTheDelay) {
    struct { const char* typed; int delay; int beep; const char* rewrite; } cases[] = {
        {"5", 10, 0, nullptr},     {"10", 10, 0, nullptr},      {"250", 250, 0, nullptr},
        {"1000", 1000, 0, nullptr}, {"1001", 1000, 1, "1000"},  {"2000", 1000, 1, "1000"},
        {"99999999999", 1000, 1, "1000"}, {"abc", 10, 1, "10"}, {"12a", 10, 1, "10"},
        {"-5", 10, 1, "10"},       {"", 10, 0, nullptr},        {"0", 10, 0, nullptr},
    };
    for (auto& c : cases) {
        DelayInput in = ReadDelayText(c.typed);
        EXPECT_EQ(in.delay, c.delay) << c.typed;
        EXPECT_EQ(in.beep, c.beep) << c.typed;
        // EXPECT_STREQ accepts two null pointers as equal but not null against text, so a nullptr
        // row demands that the box is left alone.
        EXPECT_STREQ(in.rewrite, c.rewrite) << c.typed;
    }
}

// Slot one decides when its language has a listed set, otherwise slot two does, and only in double
// mode. BOSNIAN with ARABIC gives 238, ENGLISH with ARABIC gives 178, and the same pair with dbl 0
// gives 1. Names are compared by exact case: "arabic" is not listed and gives 1.
TEST(TextFonts, CharacterSetFollowsSlotOneThenSlotTwo) {
    struct { const char* one; const char* two; int dbl; int charset; } cases[] = {
        {"ENGLISH", "ARABIC", 1, 178}, {"BOSNIAN", "ARABIC", 1, 238}, {"BOSNIAN", "ENGLISH", 1, 238},
        {"ENGLISH", "ARABIC", 0, 1},   {"ENGLISH", "FRENCH", 1, 1},   {"RUSSIAN", "", 0, 204},
        {"THAI", "", 0, 222},          {"FINNISH", "", 0, 186},       {"CHINESSE", "", 0, 136},
        {"TURKISH", "", 0, 162},       {"POLISH", "", 0, 238},        {"arabic", "", 0, 1},
    };
    for (auto& c : cases) {
        // The default font is switched on here, so "Arial" and its set 238 must have no effect:
        // ENGLISH with FRENCH gives 1, not 238.
        TextFontInputs in = {c.one, c.two, c.dbl, 1, 1, 1, 1, "Arial", 238};
        TextFontSpec spec = ChooseTextFont(in);
        EXPECT_EQ(spec.charset, c.charset) << c.one << " + " << c.two;
        EXPECT_EQ(spec.warnNeedsScript, 0);
    }
}

// Each slot gets the set of its own language, while the shared set is slot 1's if it has a listed
// one and slot 2's if not. SPANISH with ARABIC gives 1 and 178, shared 178; TURKISH with RUSSIAN
// gives 162 and 204, shared 162.
TEST(TextFonts, EachSlotKeepsItsOwnCharacterSet) {
    // useDefault, autoScript, chosen face: the shipped settings unless said.
    struct { const char* one; const char* two; int dbl, useDefault, autoScript; const char* face;
             int slot1, slot2, shared, warn; } cases[] = {
        {"RUSSIAN", "ARABIC", 1, 1, 1, "", 204, 178, 204, 0},
        {"SPANISH", "ARABIC", 1, 1, 1, "", 1, 178, 178, 0},
        {"ENGLISH", "ARABIC", 1, 1, 1, "", 1, 178, 178, 0},   // the size of today's pair
        {"TURKISH", "RUSSIAN", 1, 1, 1, "", 162, 204, 162, 0},
        {"SWEDISH", "INDONESIAN", 1, 1, 1, "", 1, 1, 1, 0},
        {"ARABIC", "ENGLISH", 1, 1, 1, "", 178, 1, 178, 0},
        {"ENGLISH", "RUSSIAN", 0, 1, 1, "", 1, 1, 1, 0},      // slot 2 is not shown
        {"RUSSIAN", "ARABIC", 1, 1, 0, "", 1, 1, 1, 1},       // no automatic script: the message, default sets
        {"RUSSIAN", "SPANISH", 1, 0, 1, "Arial", 204, 0, 0, 0},   // a chosen font keeps its set for unlisted ones
    };
    for (auto& c : cases) {
        // The last value is the chosen font's own set. It shows only in the row with useDefault 0,
        // where SPANISH and the shared set both become 0 while RUSSIAN still gets 204.
        TextFontInputs in = {c.one, c.two, c.dbl, c.useDefault, 1, c.autoScript, 1, c.face, 0};
        TextFontSpec spec = ChooseTextFont(in);
        SCOPED_TRACE(std::string(c.one) + " + " + c.two);
        EXPECT_EQ(spec.slotCharset[0], c.slot1);
        EXPECT_EQ(spec.slotCharset[1], c.slot2);
        EXPECT_EQ(spec.charset, c.shared);
        EXPECT_EQ(spec.warnNeedsScript, c.warn);
    }
    // Both slots are drawn at the size of the shared set: a Cyrillic slot 1
    // widens the Latin slot 2's font as it always has.
    TextFontInputs ru = {"RUSSIAN", "SPANISH", 1, 1, 1, 1, 1, "", 0};
    // ARABIC alone in single mode is the yardstick: with bold and small on, the table of the next
    // test gives it 10 by 20, against 8 by 19 for ENGLISH. The comparison fails if the Russian
    // pair is given the Latin size.
    TextFontInputs ar = {"ARABIC", "", 0, 1, 1, 1, 1, "", 0};
    EXPECT_EQ(ChooseTextFont(ru).height, ChooseTextFont(ar).height);
    EXPECT_EQ(ChooseTextFont(ru).width, ChooseTextFont(ar).width);
}

// Size depends on bold, small and whether a script set is in use. ARABIC that cannot get its set,
// because autoScript or useDefault is 0, drops to set 1, raises the warning and is sized 5 by 15
// here.
TEST(TextFonts, SizesOfTheDefaultFont) {
    struct { int useDefault, bold, autoScript, small; const char* language; int w, h, weight, charset, warn; } cases[] = {
        {1, 1, 1, 1, "ENGLISH", 8, 19, 700, 1, 0},   // the shipped settings
        {1, 1, 1, 1, "ARABIC", 10, 20, 700, 178, 0},
        {1, 1, 1, 0, "ENGLISH", 10, 23, 700, 1, 0},
        {1, 0, 1, 0, "ARABIC", 10, 19, 400, 178, 0},
        {1, 0, 0, 1, "ARABIC", 5, 15, 400, 1, 1},    // script needed but not chosen automatically
        {0, 0, 1, 1, "ARABIC", 5, 15, 400, 1, 1},
    };
    for (auto& c : cases) {
        // The face name stays empty in every row, so customFont must be 0 even where useDefault is
        // 0.
        TextFontInputs in = {c.language, "", 0, c.useDefault, c.bold, c.autoScript, c.small, "", 0};
        TextFontSpec spec = ChooseTextFont(in);
        EXPECT_EQ(spec.customFont, 0);
        EXPECT_EQ(spec.width, c.w) << c.language;
        EXPECT_EQ(spec.height, c.h) << c.language;
        EXPECT_EQ(spec.weight, c.weight);
        EXPECT_EQ(spec.charset, c.charset);
        EXPECT_EQ(spec.warnNeedsScript, c.warn);
    }
    // A custom font needs both useDefault 0 and a face name; its own set, 238, then comes back in
    // scriptCharset.
    TextFontInputs chosen = {"ENGLISH", "", 0, 0, 1, 1, 1, "Arial", 238};
    TextFontSpec spec = ChooseTextFont(chosen);
    EXPECT_EQ(spec.customFont, 1);
    EXPECT_EQ(spec.scriptCharset, 238);
}

// Step k of the first half is k + 1 units wide and the second half mirrors it. With 16 steps the
// unit is 42, so step 7 is 8 * 42 = 336 and step 8 repeats it before the fall.
TEST(TurnSteps, WidthsRiseAndFall) {
    TurnSteps t;
    BuildTurnSteps(16, &t);
    std::vector<int> widths(t.width, t.width + t.count);
    EXPECT_EQ(widths, (std::vector<int>{42, 84, 126, 168, 210, 252, 294, 336, 336, 294, 252, 210, 168, 126, 84, 42}));
    EXPECT_EQ(ClosedBookOffset(t), 224);
    // The same struct is refilled for other counts. The widest steps are 4 * 85 = 340 for 8 steps
    // and 12 * 30 = 360 for 24, still narrower than the page's 396 columns.
    BuildTurnSteps(8, &t);
    EXPECT_EQ(t.unit, 85);
    EXPECT_EQ(t.width[3], 340);
    BuildTurnSteps(24, &t);
    EXPECT_EQ(t.unit, 30);
    EXPECT_EQ(t.width[11], 360);
    EXPECT_EQ(t.width[23], 30);
}

// Builds a bitmap file in memory: a 14-byte file header, a 40-byte info header, 256 palette
// entries for 8 bits or fewer, then the rows. Whatever is not set explicitly keeps the filler
// 0x7F. A cutAt of 0 means the whole file.
std::string BitmapFile(int width, int height, int bits, const char* type = "BM", size_t cutAt = 0) {
    // Rows are padded to whole 4-byte units. Widths 395 and 396 at 24 bits both give 1188 bytes,
    // so those two files are equally long and only the header's width tells them apart.
    int stride = ((width * bits + 31) / 32) * 4;
    int colours = bits <= 8 ? 256 : 0;
    uint32_t offset = 14 + 40 + colours * 4;
    std::string f(offset + (size_t)stride * height, '\x7F');
    memcpy(&f[0], type, 2);
    uint32_t size = (uint32_t)f.size();
    // The header fields start at offsets 2, 10 and 14, none of them a multiple of four, so they
    // are copied bytewise instead of through a cast pointer.
    memcpy(&f[2], &size, 4);
    memcpy(&f[10], &offset, 4);
    BitmapInfoHeader h = {40, width, height, 1, (uint16_t)bits, 0, (uint32_t)(stride * height), 0, 0, 0, 0};
    memcpy(&f[14], &h, 40);
    // The cut comes last, so a shortened file still announces its full size.
    if (cutAt) f.resize(cutAt);
    return f;
}

// The three cuts end inside the file header (10), the info header (30) and the pixels (400000 of
// 613062 bytes). The GIF text is only 26 bytes long yet must be reported as no bitmap, so the mark
// is judged before the missing info header.
TEST(PagePictures, FormatChecks) {
    struct { std::string bytes; PictureResult result; } cases[] = {
        {BitmapFile(396, 516, 24), kPictureOk},
        {BitmapFile(396, 516, 8), kPictureWrongFormat},
        {BitmapFile(395, 516, 24), kPictureWrongFormat},
        {BitmapFile(396, 517, 24), kPictureWrongFormat},
        {BitmapFile(396, 516, 32), kPictureWrongFormat},
        {BitmapFile(396, 516, 24, "XX"), kPictureNotBitmap},
        {BitmapFile(396, 516, 24, "BM", 30), kPictureShortRead},
        {BitmapFile(396, 516, 24, "BM", 10), kPictureShortRead},
        {BitmapFile(396, 516, 24, "BM", 400000), kPictureShortRead},
        {"GIF89a not a bitmap at all", kPictureNotBitmap},
    };
    ScratchAppDir dir;
    for (auto& c : cases) {
        dir.Write("p.bmp", c.bytes);
        uint8_t* pixels = nullptr;
        EXPECT_EQ(ReadPagePicture(dir.Qtext("p.bmp").string().c_str(), &pixels), c.result);
        // Pixels are handed over only on success and then belong to the caller. After a failure
        // the pointer must still be null, which free accepts.
        EXPECT_EQ(pixels != nullptr, c.result == kPictureOk);
        free(pixels);
    }
    uint8_t* pixels = nullptr;
    EXPECT_EQ(ReadPagePicture(dir.Qtext("none.bmp").string().c_str(), &pixels), kPictureCannotOpen);
}

TEST(PagePictures, MirrorAndBook) {
    std::vector<uint8_t> page(kPagePixelBytes), mirrored(kPagePixelBytes), book(kBookPixelBytes);
    for (int y = 0; y < kPageHeight; y++)
        for (int x = 0; x < kPageWidth; x++)
            for (int c = 0; c < 3; c++) page[y * kPageStride + 3 * x + c] = (uint8_t)(x + 7 * y + c);
    // The order matters: ComposeBook takes the mirrored page as its left half. The three bytes of
    // a pixel differ by one, so reversing bytes instead of whole pixels would show.
    MirrorPage(page.data(), mirrored.data());
    ComposeBook(mirrored.data(), page.data(), book.data());
    for (int y : {0, 100, kPageHeight - 1})
        for (int x : {0, 1, 200, kPageWidth - 1}) {
            EXPECT_EQ(mirrored[y * kPageStride + 3 * x], page[y * kPageStride + 3 * (kPageWidth - 1 - x)]);
            EXPECT_EQ(book[y * kBookStride + 3 * x], mirrored[y * kPageStride + 3 * x]);
            EXPECT_EQ(book[y * kBookStride + kPageStride + 3 * x + 2], page[y * kPageStride + 3 * x + 2]);
        }
}

}  // namespace

namespace {

TEST(TurnFrames, SqueezedColumnsStartAtZeroAndRiseToTheEdge) {
    for (int n : {1, 60, 198, 354, 395, 396}) {
        std::vector<int> columns(n);
        SqueezeColumns(n, columns.data());
        EXPECT_EQ(columns[0], 0) << n;
        for (int k = 1; k < n; k++) {
            // ASSERT ends the test at the first bad column instead of reporting hundreds.
            ASSERT_GE(columns[k], columns[k - 1]) << n;
            ASSERT_LE(columns[k], kPageWidth - 1) << n;
        }
        // Each output column moves on by about 396 / n source columns.
        if (n > 1) {
            // For n = 60 the last column should be near 59 * 396 / 60 = 389.4.
            EXPECT_NEAR(columns[n - 1], (double)(n - 1) * kPageWidth / n, 2.0) << n;
        }
    }
    std::vector<int> same(kPageWidth);
    SqueezeColumns(kPageWidth, same.data());
    // At full width nothing is squeezed, so the tolerance above is replaced by an exact match.
    for (int k = 0; k < kPageWidth; k++) EXPECT_EQ(same[k], k);
}

TEST(TurnFrames, FirstHalfOnTheRightWithItsShadowSecondHalfOnTheLeft) {
    TurnSteps steps;
    BuildTurnSteps(16, &steps);
    // Each buffer has one flat value, so a byte tells its source: 200 is the untouched book, 10
    // the right page, 90 the left page, and 200 - 24 = 176 the book in shadow.
    std::vector<uint8_t> book(kBookPixelBytes, 200), right(kPagePixelBytes, 10), left(kPagePixelBytes, 90);
    // Frame 0: width 42, the right page squeezed to 354 columns from x 396.
    RenderTurnFrame(book.data(), right.data(), left.data(), steps, 0);
    // n is 354, so the page fills x 396 to 749. The shadow would take 177 columns from x 750, but
    // the book ends at 791.
    int n = kPageWidth - 42;
    for (int y : {0, 300, kPageHeight - 1}) {
        const uint8_t* row = &book[y * kBookStride];
        EXPECT_EQ(row[3 * 395], 200) << "the left half is untouched";
        EXPECT_EQ(row[3 * 396], 10);
        EXPECT_EQ(row[3 * (395 + n)], 10);
        // The shadow: n / 2 columns lowered by 24, clipped at the book's edge.
        EXPECT_EQ(row[3 * (396 + n)], 176);
        EXPECT_EQ(row[3 * (kBookWidth - 1)], 176);
    }
    // Frame 15 (second half, width 42): the mirrored page from x 42 to 395.
    std::fill(book.begin(), book.end(), 200);
    // The book was refilled because a frame is drawn over what the buffer holds; frame 0 left 10
    // at x 396, where 200 is expected below.
    RenderTurnFrame(book.data(), right.data(), left.data(), steps, 15);
    const uint8_t* row = &book[100 * kBookStride];
    EXPECT_EQ(row[3 * 41], 176) << "shadow left of the page";
    EXPECT_EQ(row[0], 176);
    EXPECT_EQ(row[3 * 42], 90);
    EXPECT_EQ(row[3 * 395], 90);
    EXPECT_EQ(row[3 * 396], 200);
    // Darkening stops at 0.
    std::vector<uint8_t> dark(kBookPixelBytes, 10);
    RenderTurnFrame(dark.data(), right.data(), left.data(), steps, 15);
    // x 20 lies in the shadow, where 10 - 24 would wrap to 242 in a byte if it were not held at 0.
    EXPECT_EQ(dark[100 * kBookStride + 3 * 20], 0);
}

}  // namespace
