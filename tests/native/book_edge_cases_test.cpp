// Layout rules on small hand-made files, measured with a fixed 8-pixel
// character of height 19: a line holds 42 characters (340 pixels), an
// ordinary page 24 lines, a chapter's first page 22.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_invariants.h"
#include "book_snapshot.h"
#include "fixed_surface.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "translation_fixture.h"
#include "paginator.h"

namespace {

const int kOrdinaryPageLines = 24, kChapterPageLines = 22;

class EdgeCases : public ::testing::Test {
protected:
    int Load(const std::string& slot1Text, const std::string& slot2Text = "") {
        dir.Write("one.tx_", slot1Text);
        if (!slot2Text.empty()) dir.Write("two.tx_", slot2Text);
        return LoadTranslations(surface, "one.tx_", slot2Text.empty() ? nullptr : "two.tx_");
    }
    int LinesOn(int page) const { return PageStart[page + 1] - PageStart[page]; }
    ScratchAppDir dir;
    FixedSurface surface;
};

TEST_F(EdgeCases, IntroductionFillsPageOneAndChapterOneOpensPageTwo) {
    for (int k : {0, 1, 5}) {
        std::vector<std::string> intro;
        for (int i = 0; i < k; i++) intro.push_back("introduction line " + std::to_string(i));
        ASSERT_EQ(Load(MakeTranslation("ENGLISH", intro, UniformChapters(2, 3, "verse"))), 1);
        ExpectPageTableSound();
        ExpectSingleModeOpening(k + 1);   // the rest of line 2 comes first
        EXPECT_STREQ(LineStore[0], "THE QURAN - ENGLISH");
        EXPECT_STREQ(LineStore[PageStart[2]], "Chapter 1");
        EXPECT_EQ(LineTag[PageStart[2]], 2);
    }
}

TEST_F(EdgeCases, LabelAtTheEndOfAFullPageMovesWholeToTheNextPage) {
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, UniformChapters(1, 60, "one short line"))), 1);
    EXPECT_EQ(LinesOn(2), kChapterPageLines);
    EXPECT_STREQ(LineStore[PageStart[3]], "[1.21] one short line");
    EXPECT_EQ(LinesOn(3), kOrdinaryPageLines);
    EXPECT_STREQ(LineStore[PageStart[4]], "[1.45] one short line");
    EXPECT_EQ(VerseMarkEnd[PageStart[3]], 5);
}

TEST_F(EdgeCases, VerseLongerThanAPageContinuesOnTheNextPage) {
    std::string longVerse;
    for (int i = 0; i < 400; i++) longVerse += "word ";
    FixtureChapter ch{"Chapter 1", "In the Name of Allah", {"short", longVerse, "after"}};
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, {ch})), 1);
    ExpectPageTableSound();
    EXPECT_EQ(LinesOn(2), kChapterPageLines);
    EXPECT_EQ(LineStore[PageStart[3]][0], 'w') << "page 3 continues the verse";
    int words = 0;
    for (int line = PageStart[2]; line < LineCount; line++)
        for (const char* p = LineStore[line]; (p = strstr(p, "word")); p += 4) words++;
    EXPECT_EQ(words, 400);
    EXPECT_STREQ(LineStore[LineCount - 1], "[1.3] after");
    for (int line = PageStart[2] + 2; line < LineCount; line++)
        EXPECT_LE(strlen(LineStore[line]), 42u) << "line " << line;
}

TEST_F(EdgeCases, WordWiderThanTheLineIsCutAtTheLastFittingCharacter) {
    FixtureChapter ch{"Chapter 1", "In the Name of Allah", {std::string(60, 'x')}};
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, {ch})), 1);
    int first = PageStart[2] + 2;
    EXPECT_STREQ(LineStore[first], "[1.1]");
    EXPECT_EQ(std::string(LineStore[first + 1]), std::string(42, 'x'));
    EXPECT_EQ(std::string(LineStore[first + 2]), std::string(18, 'x'));
    EXPECT_EQ(LineCount, first + 3);
}

TEST_F(EdgeCases, HyphensInVersesAreDroppedAndKeptInHeadings) {
    FixtureChapter ch{"Al-Fatihah - The Opener", "In the Name - of Allah", {"well-known long-suffering"}};
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, {ch})), 1);
    EXPECT_STREQ(LineStore[PageStart[2]], "Al-Fatihah - The Opener");
    EXPECT_STREQ(LineStore[PageStart[2] + 1], "In the Name - of Allah");
    EXPECT_STREQ(LineStore[PageStart[2] + 2], "[1.1] wellknown longsuffering");
}

TEST_F(EdgeCases, ChapterMeetingAPageJustClosedStartsOnThatPage) {
    // Arabic form: each source line one verse and one display line; chapter
    // 1 fills its first page exactly, so chapter 2 meets a fresh empty page.
    std::vector<FixtureChapter> chapters = UniformChapters(2, 20, "\xC8\xD3\xE3");
    ASSERT_EQ(Load(MakeTranslation("ARABIC", {}, chapters, true)), 1);
    ExpectPageTableSound();
    EXPECT_EQ(LinesOn(2), kChapterPageLines);
    EXPECT_STREQ(LineStore[PageStart[3]], "Chapter 2");
    EXPECT_EQ(LineTag[PageStart[3]], 3);
    EXPECT_EQ(ChapterStartLine[1], PageStart[3]);
}

// Each slot is measured in its own font: a slot 2 font twice as wide and
// twice as tall gives slot 2 shorter lines and fewer of them on a page
// (slot 1's pages then keep to the verses slot 2 can show beside them).
TEST_F(EdgeCases, EachSlotIsMeasuredInItsOwnFont) {
    std::string verse;
    for (int i = 0; i < 30; i++) verse += "word ";
    std::string one = MakeTranslation("ENGLISH", {}, UniformChapters(2, 40, verse));
    std::string two = MakeTranslation("RUSSIAN", {}, UniformChapters(2, 40, verse));
    ASSERT_EQ(Load(one, two), 1);
    BookSnapshot shared = BookSnapshot::Take();

    FixedSurface wide(38, 16);   // 21 characters to a line, 11 lines to a page
    surface.slot2_ = &wide;
    ASSERT_EQ(Load(one, two), 1);
    ExpectPageTableSound();
    ExpectChapterStarts(2);
    size_t longest[2] = {0, 0};
    int mostLines[2] = {0, 0};
    for (int p = 4; p < PageCount; p++) {
        int side = p % 2, ordinary = 0;
        for (int line = PageStart[p]; line < PageStart[p + 1]; line++) {
            if (LineTag[line] != kLineOrdinary) continue;
            ordinary++;
            if (strlen(LineStore[line]) > longest[side]) longest[side] = strlen(LineStore[line]);
        }
        if (ordinary > mostLines[side]) mostLines[side] = ordinary;
    }
    EXPECT_GT(longest[0], 38u) << "slot 1 keeps 8-pixel characters";
    EXPECT_LE(longest[1], 21u) << "slot 2 lines fit 340 pixels of 16-pixel characters";
    EXPECT_LE(mostLines[0], kOrdinaryPageLines);
    EXPECT_LE(mostLines[1], 460 / 38) << "slot 2 pages hold the lines of its own height";
    EXPECT_GT(PageCount, shared.pageCount);
    surface.slot2_ = nullptr;
}

TEST_F(EdgeCases, SlotOneMissingFailsWithoutTouchingTheBook) {
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, UniformChapters(3, 30, "verse"))), 1);
    int pages = PageCount, lines = LineCount;
    EXPECT_EQ(LoadTranslations(surface, "nothere.tx_"), -10);
    EXPECT_EQ(PageCount, pages);
    EXPECT_EQ(LineCount, lines);
    EXPECT_EQ(BookLoading, 1) << "the load flag stays set after a failed slot 1";
    EXPECT_EQ(LoadBook(surface), 0) << "a second load is refused while the flag is set";
    BookLoading = 0;
}

TEST_F(EdgeCases, SlotTwoMissingFallsBackToSingleMode) {
    dir.Write("one.tx_", MakeTranslation("ENGLISH", {"intro"}, UniformChapters(2, 5, "verse")));
    ASSERT_EQ(LoadTranslations(surface, "one.tx_", "nothere.tx_"), 1);
    EXPECT_EQ(DoubleMode, 0);
    ExpectSingleModeOpening(2);
    EXPECT_EQ(surface.caption_, "LOADING  LANGUAGE : ENGLISH");
}

TEST_F(EdgeCases, ProgressCaptionAndOneBlockPerChapter) {
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, UniformChapters(5, 2, "a"), false),
                   MakeTranslation("FRENCH", {}, UniformChapters(5, 2, "b"))),
              1);
    EXPECT_EQ(surface.caption_, "LOADING  LANGUAGE : FRENCH & ENGLISH");
    EXPECT_EQ(surface.blocks_, (std::vector<int>{184, 188, 192, 196, 200}));
}

TEST_F(EdgeCases, LineLimitEndsTheBookThere) {
    FixtureChapter ch{"Chapter 1", "In the Name of Allah", std::vector<std::string>(150000, "a")};
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, {ch})), 1);
    ExpectPageTableSound();
    EXPECT_GT(LineCount, 139900);
    EXPECT_LE(LineCount, 139902);
}

TEST_F(EdgeCases, PageLimitEndsTheBookThere) {
    ASSERT_EQ(Load(MakeTranslation("ENGLISH", {}, UniformChapters(12500, 1, "a"))), 1);
    ExpectPageTableSound();
    EXPECT_GT(PageCount, 11990);
    EXPECT_LE(PageCount, 11994);
}

TEST_F(EdgeCases, GarbageAfterTheHeaderLinesStillLoads) {
    std::string text = std::string(kTranslationNotice) + "\r\n@THE QURAN - ENGLISH\r\n";
    unsigned seed = 12345;
    while (text.size() < 400000) {
        seed = seed * 1103515245 + 12345;
        text += (char)(seed >> 16);
    }
    ASSERT_EQ(Load(text), 1);
    ExpectPageTableSound();
}

// Slot 1 pages that do not end a chapter are full unless the look-ahead on
// slot 2 shortened them.
int ShortenedSlotOnePages() {
    int shortened = 0;
    for (int p = 4; p + 2 < PageCount; p += 2) {
        if (LineTag[PageStart[p]] < kLineOrdinary) continue;   // a chapter's first page
        int next = p + 2;
        while (next + 2 < PageCount && PageStart[next] == PageStart[next + 1]) next += 2;
        if (PageStart[next] >= LineCount || LineTag[PageStart[next]] < kLineOrdinary) continue;
        if (PageStart[p + 1] - PageStart[p] < kOrdinaryPageLines) shortened++;
    }
    return shortened;
}

// A slot 2, Arabic or not, shortens slot 1's pages only where its own page
// cannot take what slot 1's would show, so that every spread shows one passage.
TEST(LookAhead, SlotTwoShortensSlotOneOnlyWhereItsPageIsFull) {
    ScratchAppDir dir;
    for (const char* name : {"engtext.tx_", "fratext.tx_", "arabtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    FixedSurface surface;
    // Arabic verses far shorter than the English beside them: nothing waits for them.
    auto words = [](int count) {
        std::string text;
        for (int i = 0; i < count; i++) text += (i ? " w" : "w") + std::to_string(i);
        return text;
    };
    std::vector<std::string> english, arabic;
    for (int v = 0; v < 280; v++) {
        english.push_back(words(14 + v % 5));
        arabic.push_back(words(3));
    }
    dir.Write("eng.tx_", MakeTranslation("ENGLISH", {}, {{"Chapter 1", "In the Name of Allah", english}}));
    dir.Write("ara.tx_", MakeTranslation("ARABIC", {}, {{"Chapter 1", "In the Name of Allah", arabic}}, true));
    ASSERT_EQ(LoadTranslations(surface, "eng.tx_", "ara.tx_"), 1);
    EXPECT_EQ(ShortenedSlotOnePages(), 0);
    ExpectSpreadsShowTheSamePassage();
    // Measured a character at a time, the shipped Arabic (each mark a
    // character) is longer than the English: the English pages wait for it.
    ASSERT_EQ(LoadTranslations(surface, "engtext.tx_", "arabtext.tx_"), 1);
    EXPECT_GT(ShortenedSlotOnePages(), 0);
    ExpectSpreadsShowTheSamePassage();
    ASSERT_EQ(LoadTranslations(surface, "engtext.tx_", "fratext.tx_"), 1);
    EXPECT_GT(ShortenedSlotOnePages(), 0) << "a French slot 2 does shorten English pages";
}

}  // namespace
