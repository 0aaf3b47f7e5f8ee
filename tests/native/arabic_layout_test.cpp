// Arabic verses are cut into display lines in reading order: the first line
// holds the verse's first words, each line is as full as the width allows,
// and the label ends the last line together with the verse's last word.
// Fixed measure: 8 pixels a character, 42 characters a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_invariants.h"
#include "fixed_surface.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "translation_fixture.h"
#include "verse_lines.h"

namespace {

const int kLineChars = 42;

std::string Words(int count, int length = 3) {
    std::string text;
    for (int i = 1; i <= count; i++) {
        std::string word = "w" + std::to_string(i);
        word.resize(length, 'a');
        text += (i > 1 ? " " : "") + word;
    }
    return text;
}

// Every verse of chapter 1 of the loaded book: its lines read in order give
// the source text with its label, every line fits, every line but the last is
// full, the label ends the last line and is marked there only.
void ExpectVersesInReadingOrder(const std::vector<std::string>& verses, int slotParity) {
    for (size_t v = 0; v < verses.size(); v++) {
        std::string label = "[1." + std::to_string(v + 1) + "]";
        SCOPED_TRACE(label);
        std::vector<int> lines = VerseDisplayLines(label, slotParity);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(JoinedText(lines), verses[v] + " " + label);
        for (size_t i = 0; i < lines.size(); i++) {
            std::string line = LineStore[lines[i]];
            EXPECT_LE(line.size(), (size_t)kLineChars) << line;
            bool last = i + 1 == lines.size();
            if (!last) {
                EXPECT_GT(line.size() + 1 + FirstUnitOf(LineStore[lines[i + 1]]).size(), (size_t)kLineChars)
                    << "line " << i << " is not full: " << line;
                EXPECT_EQ(VerseMarkEnd[lines[i]], 0) << line;
            } else {
                EXPECT_EQ(line.substr(line.size() - label.size()), label);
                EXPECT_EQ(VerseMarkEnd[lines[i]], line.size() - label.size()) << line;
            }
        }
    }
}

class ArabicLayout : public ::testing::Test {
protected:
    ScratchAppDir dir;
    FixedSurface surface;
};

TEST_F(ArabicLayout, VersesReadTopToBottom) {
    std::vector<std::string> verses = {
        "short verse",                       // one line
        Words(30),                            // two full lines; the third gives its last word to the label's line
        std::string(35, 'b'),                 // 35 + label = 41 characters: one line
        std::string(36, 'c') + " d",          // the label keeps its word company on the next line
        Words(70, 5),                         // longer than the line buffer
        Words(9) + " " + std::string(50, 'e') + " f",   // a word wider than a line is cut inside
    };
    FixtureChapter ch{"Chapter 1", "In the Name of Allah", verses};
    dir.Write("ara.tx_", MakeTranslation("ARABIC", {}, {ch}, true));
    ASSERT_EQ(LoadTranslations(surface, "ara.tx_"), 1);
    ExpectPageTableSound();
    EXPECT_STREQ(LineStore[PageStart[2] + 2], "short verse [1.1]");
    EXPECT_EQ(std::string(LineStore[PageStart[2] + 3]).substr(0, 7), "w1a w2a") << "the verse begins at the top";
    // Cut inside the word: the longest part that fits, the rest on the next line.
    std::vector<int> cut = VerseDisplayLines("[1.6]", 0);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(std::string(LineStore[cut[0]]), Words(9));
    EXPECT_EQ(std::string(LineStore[cut[1]]), std::string(42, 'e'));
    EXPECT_EQ(std::string(LineStore[cut[2]]), std::string(8, 'e') + " f [1.6]");
    verses.pop_back();   // the checks below are for lines cut at spaces
    ExpectVersesInReadingOrder(verses, 0);
}

TEST_F(ArabicLayout, VerseLongerThanAPageContinuesInOrderOnTheNextPage) {
    std::vector<std::string> verses = {"first", Words(300, 5), "after"};
    FixtureChapter ch{"Chapter 1", "In the Name of Allah", verses};
    dir.Write("ara.tx_", MakeTranslation("ARABIC", {}, {ch}, true));
    ASSERT_EQ(LoadTranslations(surface, "ara.tx_"), 1);
    ExpectPageTableSound();
    EXPECT_GT(PageCount, 4);
    EXPECT_EQ(LineStore[PageStart[3]][0], 'w') << "page 3 goes on inside the verse";
    ExpectVersesInReadingOrder(verses, 0);
}

// English beside Arabic: a verse that does not fit the Arabic page goes on at
// the top of that slot's next page, in order, and each spread keeps the two
// translations together.
TEST_F(ArabicLayout, DoubleModeCarriesTheRestOfAVerseToTheNextArabicPage) {
    std::vector<std::string> english, arabic;
    // Arabic verses shorter than English ones, and some longer than a whole
    // page: only those begin on one Arabic page and end on the next (the
    // last verse is a short one, as in the book).
    for (int v = 0; v < 61; v++) {
        english.push_back(Words(14 + v % 9));
        arabic.push_back(Words(v % 7 == 3 ? 240 : 6 + v % 5, 4));
    }
    dir.Write("eng.tx_", MakeTranslation("ENGLISH", {}, {{"Chapter 1", "In the Name of Allah", english}}));
    dir.Write("ara.tx_", MakeTranslation("ARABIC", {}, {{"Chapter 1", "In the Name of Allah", arabic}}, true));
    ASSERT_EQ(LoadTranslations(surface, "eng.tx_", "ara.tx_"), 1);
    EXPECT_EQ(DoubleMode, 1);
    ExpectPageTableSound();
    ExpectReadingPositionRoundTrip();
    ExpectSpreadsShowTheSamePassage();
    ExpectVersesInReadingOrder(arabic, 1);
    int carried = 0;
    for (int p = 7; p < PageCount; p += 2) {
        if (PageStart[p] == PageStart[p + 1]) continue;
        const char* first = LineStore[PageStart[p]];
        if (first[0] == 'w' && strncmp(first, "w1aa ", 5) != 0) carried++;
    }
    EXPECT_GT(carried, 0) << "some Arabic page begins inside a verse";
}

}  // namespace
