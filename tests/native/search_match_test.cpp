// The search's matching rules on single lines, every switch combination; the
// Arabic folding of Match nearest; Find over lines; the history.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "book_text.h"
#include "search_match.h"

namespace {

const MatchSwitches kWord = {true, false, false}, kNearest = {false, true, false}, kSmart = {false, false, true},
                    kAll = {true, true, true}, kWordSmart = {true, false, true}, kNone = {false, false, false},
                    kWordNearest = {true, true, false}, kSmartNearest = {false, true, true};

std::string Nearest(const std::string& text) {
    char out[512];
    NearestForm(text.c_str(), out, sizeof out);
    return out;
}

bool Holds(const std::string& line, const std::string& text, MatchSwitches s) {
    if (s.nearest) return LineHolds(Nearest(line).c_str(), Nearest(text).c_str(), s);
    return LineHolds(line.c_str(), text.c_str(), s);
}

TEST(SearchMatch, RulesOfTheSwitches) {
    struct Case {
        const char* line;
        const char* text;
        MatchSwitches switches;
        bool holds;
    } cases[] = {
        // Match word alone: spaces on both sides, exact case.
        {"and the mercy of", "mercy", kWord, true},
        {"and the Mercy of", "mercy", kWord, false},
        {"the mercy, of", "mercy", kWord, false},
        {"the mercy", "mercy", kWord, false},                 // at the end of the line
        {"mercy of all", "mercy", kWord, false},              // at the start
        {"the merciful one", "merc", kWord, false},
        {"[2.1] mercy and", "mercy", kWord, true},
        // Match smart (nearest off): label, start, punctuation, end.
        {"[2.3] mercy and", "mercy", kSmart, true},
        {"[2.3]mercy and", "mercy", kSmart, true},            // right after the label's ']'
        {"mercy and", "mercy", kSmart, true},                 // start of the line
        {"the mercy, of", "mercy", kSmart, true},
        {"the mercy: of", "mercy", kSmart, true},
        {"the mercy", "mercy", kSmart, true},                 // end of the line
        {"the mercy's", "mercy", kSmart, true},
        {"is it mercy?", "mercy", kSmart, true},
        {"the merciful", "merci", kSmart, false},             // the start of a longer word
        {"the Mercy", "mercy", kSmart, false},                // case counts
        {"(mercy)", "mercy", kSmart, false},
        {"the mercy, of", "mercy", kWordSmart, true},         // smart decides when both are on
        // Match nearest: anywhere, any case; it decides whatever else is on.
        {"the MERCIFUL one", "merci", kNearest, true},
        {"the MERCIFUL one", "merci", kAll, true},
        {"the MERCIFUL one", "merci", kWordNearest, true},
        {"the MERCIFUL one", "merci", kSmartNearest, true},
        {"nothing here", "merci", kAll, false},
        // Spaces in the text count like any other character.
        {"Lord of the worlds", "of the", kSmart, true},
        {"Lord ofthe worlds", "of the", kNearest, false},
        // A failed occurrence does not hide a later one on the line.
        {"merciful and mercy", "mercy", kSmart, true},
        {"the mercyful and the mercy of", "mercy", kWord, true},
        // Nothing is found with every switch off.
        {"and the mercy of", "mercy", kNone, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.line, c.text, c.switches), c.holds)
            << "'" << c.text << "' in '" << c.line << "' word " << c.switches.word << " nearest "
            << c.switches.nearest << " smart " << c.switches.smart;
}

TEST(SearchMatch, NearestIgnoresArabicMarksAndAlefForms) {
    // "al-rahman" with its marks, and typed plainly; alef with hamza below vs plain.
    const std::string marked = "\xC7\xE1\xD1\xF8\xF3\xCD\xE3\xF3\xE4\xF6";
    const std::string plain = "\xC7\xE1\xD1\xCD\xE3\xE4";
    EXPECT_EQ(Nearest(marked), plain);
    EXPECT_TRUE(Holds("\xC8\xD3\xE3\xF6 " + marked + " [1.1]", plain, kNearest));
    EXPECT_FALSE(Holds("\xC8\xD3\xE3\xF6 " + marked + " [1.1]", plain, kSmart)) << "other switches stay exact";
    EXPECT_TRUE(Holds("\xC5\xED\xC7\xDF", "\xC7\xED\xC7\xDF", kNearest));
    EXPECT_TRUE(Holds("\xC3\xE4\xDA\xE3\xCA", "\xC7\xE4\xDA\xE3\xCA", kNearest));
    EXPECT_EQ(Nearest("ABC xyz \xC2"), "abc xyz \xC7");
}

// The exact Uthmani text in UTF-8: "al-rahman" of 1:3 as the file writes it
// (alef wasla, shadda, fatha, small high sukun, superscript alef, kasra).
const std::string kUthmaniRahman = "ٱلرَّحۡمَٰنِ";

TEST(SearchMatch, NearestFoldsEveryUthmaniSign) {
    struct { const char* text; const char* nearest; } cases[] = {
        {"ٱلرَّحۡمَٰنِ", "الرحمن"},
        {"لَآ إِلَٰهَ", "لا اله"},                        // maddah, hamza below, superscript alef
        {"يَـُٔودُهُۥ", "يوده"},                            // tatweel, hamza above, small waw
        {"سِنَةࣱ وَلَا نَوۡمࣱۚ", "سنة ولا نوم"},               // open tanween, a pause sign
        {"أَنۡعَمۡتَ", "انعمت"},
        {"ءَامَنُواْ", "ءامنوا"},                          // a hamza without a seat stays
        {"بِشَيۡءࣲ مِّنۡ", "بشيء من"},
        {"۞ ٱلۡحَمۡدُ", " الحمد"},                          // the rub el hizb sign
        {"Mercy [2.255]", "mercy [2.255]"},
        {"\xD9", "\xD9"},                                  // a malformed byte is kept
    };
    for (auto& c : cases) EXPECT_EQ(NearestFormUtf8(c.text), c.nearest) << c.text;
}

TEST(SearchMatch, RulesOfTheSwitchesOnUtf8Lines) {
    const std::string line = "بِسۡمِ ٱللَّهِ " + kUthmaniRahman + " ٱلرَّحِيمِ [1.1]";
    struct { std::string line, text; MatchSwitches switches; bool holds; } cases[] = {
        {line, "الرحمن", kNearest, true},                      // typed without marks
        {line, "الرحمن", kSmart, false},                       // the exact switches want the marks
        {line, kUthmaniRahman, kWord, true},
        {line, kUthmaniRahman, kSmart, true},
        {line, "ٱلرَّحِيمِ", kWord, true},                      // the label follows after a space
        {line, "ٱلرَّحِيمِ", kSmart, true},
        {line, "بِسۡمِ", kWord, false},                         // at the start of the line
        {line, "بِسۡمِ", kSmart, true},
        {line, "ٱلرَّحۡمَٰ", kSmart, false},                   // the start of a longer word
        {line, "ٱلرَّحۡمَٰ", kNearest, true},
        {line, "رحيم", kNearest, true},                        // anywhere
        {"ٱلۡقَيُّومُۚ لَا", "ٱلۡقَيُّومُ", kSmart, true},          // a pause sign is punctuation
        {"ٱلۡقَيُّومُۚ لَا", "ٱلۡقَيُّومُ", kWord, false},          // a word needs its space
        {"ٱلۡقَيُّومُۚ لَا", "ٱلۡقَيُّومُۚ", kWord, false},
        {"هُوَ ٱلۡقَيُّومُۚ لَا", "ٱلۡقَيُّومُۚ", kWord, true},
        {"ٱلۡقَيُّومُ", "القيوم", kAll, true},
        {line, "الرحمن", kNone, false},
        {line, "", kNearest, false},
        {line, "ًٌٍ", kNearest, false},                          // marks alone fold to nothing
    };
    for (auto& c : cases)
        EXPECT_EQ(LineHolds(c.line.c_str(), c.text.c_str(), c.switches, true), c.holds)
            << "'" << c.text << "' in '" << c.line << "' word " << c.switches.word << " nearest "
            << c.switches.nearest << " smart " << c.switches.smart;
}

TEST(SearchMatch, CodePageLinesKeepTheirRules) {
    // The same bytes read as Windows-1256 (the byte 0xD9 is a letter there,
    // not the start of a sequence) fold by the code page's table.
    EXPECT_FALSE(LineHolds("\xD9\xC7", "\xD9", kSmart, false));
    EXPECT_TRUE(LineHolds("\xD9 \xC7", "\xD9", kSmart, false));
    EXPECT_TRUE(LineHolds("\xC5\xED\xC7\xDF", "\xC7\xED\xC7\xDF", kNearest, false));
    EXPECT_FALSE(LineHolds("\xC5\xED\xC7\xDF", "\xC7\xED\xC7\xDF", kNearest, true))
        << "read as UTF-8 the bytes are no Arabic letters";
}

// A double-mode book: slot 1 a code page, slot 2 UTF-8, pages alternating.
class TwoEncodings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AllocateBookText());
        const struct { const char* text; int page; } lines[] = {
            {"[1.1] In the name of God, the Merciful", 2},
            {"بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ [1.1]", 3},
            {"[1.3] The Merciful, the Kind", 4},
            {"ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ [1.3]", 5},
            {"\xC7\xE1\xD1\xF8\xF3\xCD\xE3\xF3\xE4\xF6 Merciful", 6},   // Windows-1256 on a slot 1 page
        };
        LineCount = 0;
        for (auto& l : lines) {
            StoreLine(l.text, LineCount);
            LinePage[LineCount++] = l.page;
        }
        DoubleMode = 1;
        SlotUtf8[0] = 0;
        SlotUtf8[1] = 1;
    }
    void TearDown() override {
        FreeBookText();
        DoubleMode = 0;
        SlotUtf8[1] = 0;
        LineCount = 0;
    }
    std::vector<int> Find(const char* slot1, const char* slot2, MatchSwitches switches) {
        const char* texts[2] = {slot1, slot2};
        std::vector<int> hits(LineCount + 1);
        hits.resize(FindBookLines(texts, switches, hits.data()));
        return hits;
    }
};

TEST_F(TwoEncodings, EachSlotIsSearchedInItsOwnEncoding) {
    EXPECT_EQ(Find(nullptr, "الرحمن", kNearest), (std::vector<int>{1, 3}))
        << "Arabic has no bytes in Windows-1252: only the Uthmani pages";
    EXPECT_EQ(Find("\xC7\xE1\xD1\xCD\xE3\xE4", "الرحمن", kNearest), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Find("Merciful", "Merciful", kSmart), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(Find("merciful", nullptr, kNearest), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(Find(nullptr, nullptr, kAll), (std::vector<int>{}));
    DoubleMode = 0;
    EXPECT_EQ(Find(nullptr, "الرحمن", kNearest), (std::vector<int>{})) << "single mode: every line is slot 1's";
}

TEST(SearchMatch, FindReportsOneHitPerLineInLineOrder) {
    std::vector<const char*> lines = {"[1.1] mercy and mercy", "", "nothing", "the Mercy,", "mercy"};
    int hits[8];
    ASSERT_EQ(FindLines(lines.data(), (int)lines.size(), "mercy", kAll, hits), 3);
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], 3);
    EXPECT_EQ(hits[2], 4);
    ASSERT_EQ(FindLines(lines.data(), (int)lines.size(), "mercy", kSmart, hits), 2);
    EXPECT_EQ(hits[1], 4);
    EXPECT_EQ(FindLines(lines.data(), (int)lines.size(), "mercy", kNone, hits), 0);
    EXPECT_EQ(FindLines(lines.data(), (int)lines.size(), "", kAll, hits), 0);
}

TEST(SearchMatch, HistoryKeepsFiveNewestAndFindsEntriesWhateverTheirCase) {
    char history[kHistoryEntries][kHistoryEntrySize] = {};
    bool rebuilt;
    for (const char* text : {"one", "two", "three", "four", "five"}) {
        EXPECT_EQ(AddToHistory(history, text, &rebuilt), 0);
        EXPECT_TRUE(rebuilt);
    }
    EXPECT_STREQ(history[0], "five");
    EXPECT_STREQ(history[4], "one");
    EXPECT_EQ(AddToHistory(history, "THREE", &rebuilt), 2) << "the entry's own form is searched";
    EXPECT_FALSE(rebuilt);
    EXPECT_STREQ(history[2], "three");
    EXPECT_EQ(AddToHistory(history, "six", &rebuilt), 0);
    EXPECT_TRUE(rebuilt);
    EXPECT_STREQ(history[0], "six");
    EXPECT_STREQ(history[4], "two") << "the oldest entry is pushed out";
    std::string longText(150, 'x');
    AddToHistory(history, longText.c_str(), &rebuilt);
    EXPECT_EQ(strlen(history[0]), (size_t)kSearchTextMax);
    // UTF-8: what fits, never half a letter (each Arabic letter is two bytes).
    std::string arabic;
    for (int i = 0; i < 60; i++) arabic += "\xD8\xA7";
    AddToHistory(history, arabic.c_str(), &rebuilt);
    EXPECT_EQ(std::string(history[0]), arabic.substr(0, 98));
    AddToHistory(history, ("x" + arabic).c_str(), &rebuilt);
    EXPECT_EQ(std::string(history[0]), "x" + arabic.substr(0, 98));
}

}  // namespace
