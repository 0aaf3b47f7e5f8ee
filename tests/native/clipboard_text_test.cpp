// The copy commands' text: which lines each takes, how display lines are
// joined back into verses, titles and subtitles, and the export filter.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "book_text.h"
#include "clipboard_text.h"
#include "underline_file.h"

namespace {

struct Line {
    const char* text;   // 0 for a line without text
    int tag;            // kLineOrdinary, kLineSubtitle, or the page of a title
    int page;
    int labelColumn;    // VerseMarkEnd
    int mark;
};

// A small laid-out book: the tables filled by hand.
class SmallBook : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AllocateBookText()); }
    void TearDown() override {
        FreeBookText();
        DoubleMode = 0;
        ScriptKind[0] = ScriptKind[1] = kScriptPlain;
    }
    void Load(const std::vector<Line>& lines, bool doubleMode, int secondScript = kScriptPlain) {
        DoubleMode = doubleMode;
        ScriptKind[0] = kScriptPlain;
        ScriptKind[1] = secondScript;
        LineCount = (int)lines.size();
        int pages = 0;
        for (int i = 0; i < LineCount; i++) {
            if (lines[i].text) StoreLine(lines[i].text, i);
            LineTag[i] = lines[i].tag;
            LinePage[i] = lines[i].page;
            VerseMarkEnd[i] = (unsigned char)lines[i].labelColumn;
            LineMarks[i] = (unsigned char)lines[i].mark;
            while (pages <= lines[i].page) PageStart[pages++] = i;
            if (lines[i].tag < kLineOrdinary) ChapterStartLine[lines[i].page / 2 % kChapterCount] = i;
        }
        PageStart[pages] = PageStart[pages + 1] = LineCount;
        PageCount = pages;
    }
};

const int O = kLineOrdinary, S = kLineSubtitle;

TEST_F(SmallBook, SeparatorsJoinVersesAndKeepHeadingsApart) {
    Load({
             {"The Opening", 0, 0, 0, 0},                   // a title (tag < 12000)
             {"In the name of Allah", S, 0, 0, 0},          // its subtitle
             {"[1.1] All praise is due", O, 0, 1, 0},       // a labelled line
             {"to Allah, Lord of the worlds ", O, 0, 0, 0}, // continuation ending in a space
             {"and all between.", O, 0, 0, 0},              // no second space
             {0, O, 0, 0, 0},                               // a line without text
             {"", O, 0, 0, 0},                              // an empty line
             {"[1.2] The Merciful [see 2.3] and", O, 0, 1, 0},
             {"] the Kind ", O, 0, 1, 0},                   // a ']' carried over: still the same verse
             {"The Cow", 2, 2, 0, 0},
         },
         false);
    EXPECT_EQ(AssembleCopyText(0, LineCount, false),
              "The Opening\r\nIn the name of Allah\r\n[1.1] All praise is due to Allah, Lord of the worlds and all "
              "between.\r\n[1.2] The Merciful [see 2.3] and ] the Kind\r\nThe Cow")
        << "no space left at a line's end";
    EXPECT_EQ(AssembleCopyText(0, LineCount - 1, false).back(), 'd');
}

TEST_F(SmallBook, UnderlinedLinesEachOnALineOfTheirOwn) {
    Load({
             {"[2.1] one", O, 2, 1, kMarkUnderlined},
             {"two", O, 2, 0, kMarkUnderlined},
             {"three", O, 2, 0, kMarkPlain},
             {"[2.2] four", O, 3, 1, kMarkHit},   // a hit being shown is not an underline
             {"five", O, 3, 0, kMarkUnderlined},
         },
         false);
    EXPECT_EQ(AssembleCopyText(0, LineCount, true), "[2.1] one\r\ntwo\r\nfive");
    for (auto& line : {0, 1, 4}) LineMarks[line] = kMarkPlain;
    EXPECT_EQ(AssembleCopyText(0, LineCount, true), "") << "nothing to copy";
}

TEST_F(SmallBook, ArabicVersesEndWithTheirLabels) {
    // Double mode: even pages the translation, odd pages the Arabic text,
    // whose verse label stands at the end of the verse's last line.
    Load({
             {"[1.1] In the name", O, 2, 1, 0},
             {"\xc8\xd3\xe3 \xc7\xe1\xe1\xe5", O, 3, 0, 0},    // first line of verse 1
             {"\xc7\xe1\xd1\xcd\xe3\xe4 [1.1]", O, 3, 9, 0},   // its last line, with the label
             {"\xc7\xe1\xcd\xe3\xcf [1.2]", O, 3, 6, 0},       // verse 2 in one line
             {"\xd1\xc8 \xc7\xe1\xda\xc7\xe1\xe3\xed\xe4", O, 3, 0, 0},   // verse 3 begins
             {"[1.2] All praise", O, 4, 1, 0},
             {"\xc7\xe1\xd1\xcd\xe3\xe4 [1.3]", O, 5, 9, 0},   // verse 3 ends on the next Arabic page
         },
         true, kScriptArabic);
    EXPECT_TRUE(LineBeginsVerse(1)) << "the first Arabic line of the book";
    EXPECT_FALSE(LineBeginsVerse(2));
    EXPECT_TRUE(LineBeginsVerse(3));
    EXPECT_TRUE(LineBeginsVerse(4));
    EXPECT_FALSE(LineBeginsVerse(6)) << "continued from the previous Arabic page";
    EXPECT_TRUE(LineBeginsVerse(5));
    // An Arabic verse carried over to the next Arabic page starts a line of
    // its own after the translation's page, not joined to its last verse.
    EXPECT_EQ(AssembleCopyText(5, 7, false), "[1.2] All praise\r\n\xc7\xe1\xd1\xcd\xe3\xe4 [1.3]");
    int first, end;
    CopyRange(kCopyLeftPage, 2, &first, &end);
    EXPECT_EQ(AssembleCopyText(first, end, false),
              "\xc8\xd3\xe3 \xc7\xe1\xe1\xe5 \xc7\xe1\xd1\xcd\xe3\xe4 [1.1]\r\n\xc7\xe1\xcd\xe3\xcf [1.2]\r\n"
              "\xd1\xc8 \xc7\xe1\xda\xc7\xe1\xe3\xed\xe4");
}

TEST_F(SmallBook, AnArabicLabelOnALineOfItsOwnEndsTheVerse) {
    Load({
             {"\xc7\xe1\xcd\xe3\xcf", O, 3, 0, 0},
             {"[1.2]", O, 3, 0, 0},                            // the label wrapped: its column is 0
             {"\xd1\xc8 \xc7\xe1\xda\xc7\xe1\xe3\xed\xe4 [1.3]", O, 3, 11, 0},
         },
         true, kScriptArabic);
    EXPECT_TRUE(LineBeginsVerse(2));
    EXPECT_EQ(AssembleCopyText(0, 3, false), "\xc7\xe1\xcd\xe3\xcf [1.2]\r\n\xd1\xc8 \xc7\xe1\xda\xc7\xe1\xe3\xed\xe4 [1.3]");
}

TEST_F(SmallBook, RangesOfTheCommands) {
    std::vector<Line> lines;
    // Pages 2-7; chapter titles on pages 2 and 6.
    const char* texts[] = {"A", "[1.1] b", "c", "[1.2] d", "e", "f", "B", "[2.1] g", "h"};
    int pages[] = {2, 2, 3, 4, 4, 5, 6, 6, 7};
    for (int i = 0; i < 9; i++) lines.push_back({texts[i], texts[i][0] >= 'A' && texts[i][0] <= 'Z' ? pages[i] : O,
                                                 pages[i], texts[i][0] == '[', 0});
    Load(lines, false);
    ChapterStartLine[0] = 0;
    ChapterStartLine[1] = 6;
    for (int k = 2; k < kChapterCount; k++) ChapterStartLine[k] = 6;   // the rest start later in a real book
    struct { int command, page, first, end; } cases[] = {
        {kCopyRightPage, 2, 0, 2}, {kCopyLeftPage, 2, 2, 3}, {kCopySpread, 2, 0, 3},
        {kCopySpread, 4, 3, 6},    {kCopyUnderlined, 4, 0, 9},
    };
    for (auto& c : cases) {
        int first, end;
        CopyRange(c.command, c.page, &first, &end);
        EXPECT_EQ(first, c.first) << c.command << " on page " << c.page;
        EXPECT_EQ(end, c.end) << c.command << " on page " << c.page;
    }
    int first, end;
    CopyRange(kCopyChapter, 4, &first, &end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 6) << "the chapter holding page 4 runs to the next chapter's title";
    CopyRange(kCopyChapter, 6, &first, &end);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(end, LineCount) << "the last chapter runs to the end of the book";
}

TEST(ClipboardBlock, GrowsInStepsOf8192) {
    struct { size_t length, size; } cases[] = {{0, 20000}, {19995, 20000}, {19996, 28192}, {28187, 28192}, {28188, 36384}};
    for (auto& c : cases) EXPECT_EQ(ClipboardBlockSize(c.length), c.size) << c.length;
}

TEST(ExportFilter, DropsEveryAtAndWhatComesBeforeTheSecond) {
    struct { std::string in, out; } cases[] = {
        {"NOTES\r\n@THE QURAN - ENGLISH\r\nIntro\r\n@Al-Fatiha - 1 - 7\r\n[1.1] text\r\n",
         "Al-Fatiha - 1 - 7\r\n[1.1] text\r\n"},
        {"a@b@c@d", "cd"},   // an '@' inside a line is dropped like any other
        {"@only one", ""},
        {"", ""},
        // A UTF-8 file keeps its byte-order mark in front; the text after it
        // as it stands.
        {"\xEF\xBB\xBFNOTES\r\n@THE QURAN - ARABIC\r\nIntro\r\n@\xD8\xA7 - 1 - 7\r\n\xD9\xB1\xD9\x84 [1.1]\r\n",
         "\xEF\xBB\xBF\xD8\xA7 - 1 - 7\r\n\xD9\xB1\xD9\x84 [1.1]\r\n"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {"\xEF\xBB@a@b", "b"},   // no whole mark: a code-page text
    };
    for (auto& c : cases) EXPECT_EQ(FilterExportText(c.in), c.out) << c.in;
}

}  // namespace
