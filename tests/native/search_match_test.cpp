// The search's matching rules on single lines, every switch combination; the
// Arabic folding of Match nearest; Find over lines; the history.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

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
}

}  // namespace
