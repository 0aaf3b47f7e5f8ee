// Rules of the open book that need no window: the page number each kind of
// page drawing writes, the verse labels hidden, a title cut to its line,
// and the spread arithmetic of turns and jumps.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "page_kinds.h"
#include "spreads.h"
#include "title_fit.h"
#include "verse_labels.h"

namespace {

TEST(PageKinds, EachKindWritesItsPagesNumber) {
    // The spread 20|21 is open; 18|19 was shown before it.
    const int current = 20, previous = 18;
    struct { int kind; int number; int table; } cases[] = {
        {kRightCurrent, 20, 1},       {kLeftCurrent, 21, 0},      {kRightPrevious, 18, 1},
        {kLeftPrevious, 19, 0},       {kRightSearch, 20, 1},      {kLeftSearch, 21, 0},
        // The turning page: the previous spread's page on its front, the
        // open spread's on its back.
        {kTurnLeftPrevious, 19, 0},   {kTurnRightCurrent, 20, 1}, {kTurnRightPrevious, 18, 0},
        {kTurnLeftCurrent, 21, 1},
        // Anything else writes no number.
        {-1, -1, -1}, {4, -1, -1}, {11, -1, -1}, {99, -1, -1}, {104, -1, -1},
    };
    for (auto& c : cases) {
        PageNumberPlace place = PageNumberOfKind(c.kind, current, previous);
        EXPECT_EQ(place.number, c.number) << "kind " << c.kind;
        EXPECT_EQ(place.table, c.table) << "kind " << c.kind;
    }
}

TEST(PageKinds, TheFirstSpreadNumbersItsPagesZeroAndOne) {
    EXPECT_EQ(PageNumberOfKind(kRightCurrent, 0, 0).number, 0);
    EXPECT_EQ(PageNumberOfKind(kLeftCurrent, 0, 0).number, 1);
    EXPECT_EQ(PageNumberOfKind(kTurnLeftPrevious, 2, 0).number, 1);
}

TEST(PageKinds, SearchAndTurningKinds) {
    struct { int kind; bool search, turning; } cases[] = {
        {kLeftCurrent, false, false},      {kRightPrevious, false, false},    {kLeftSearch, true, false},
        {kRightSearch, true, false},       {kTurnRightPrevious, false, true}, {kTurnLeftPrevious, false, true},
        {kTurnLeftCurrent, false, true},   {kTurnRightCurrent, false, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(IsSearchKind(c.kind), c.search) << c.kind;
        EXPECT_EQ(IsTurningKind(c.kind), c.turning) << c.kind;
    }
}

std::string Shown(const char* line, int labelEnd, bool arabic, bool showLabels) {
    ShownText shown = ShownLineText(line, (int)strlen(line), labelEnd, arabic, showLabels);
    EXPECT_GE(shown.text, line);
    EXPECT_LE(shown.text + shown.length, line + strlen(line));
    return std::string(shown.text, shown.length);
}

TEST(VerseLabels, HiddenLabelsLeaveTheVersesText) {
    struct { const char* line; int labelEnd; bool arabic, showLabels; const char* shown; } cases[] = {
        {"[2] All praise is due to God", 3, false, true, "[2] All praise is due to God"},
        {"[2] All praise is due to God", 3, false, false, " All praise is due to God"},
        {"[286] Our Lord", 5, false, false, " Our Lord"},
        // No label on the line: all of it, whatever the switch.
        {"the Lord of the worlds", 0, false, false, "the Lord of the worlds"},
        {"[7] x", 0, false, false, "[7] x"},
        // A label with no closing bracket is shown as it is.
        {"[3 the Merciful", 2, false, false, "[3 the Merciful"},
        // Words the translation puts in brackets are the verse's text.
        {"[4] Master [of] the Day", 3, false, false, " Master [of] the Day"},
        {"[1] In the name of Allah, [the] Entirely Merciful", 3, false, false,
         " In the name of Allah, [the] Entirely Merciful"},
        {"[5]", 3, false, false, ""},
        // An Arabic line's label stands at its end (the column it starts at).
        {"abcdef (1)", 7, true, false, "abcdef "},
        {"abcdef (1)", 7, true, true, "abcdef (1)"},
        {"abc", 3, true, false, "abc"},
        {"abc", 9, true, false, "abc"},
        {"abc", 0, true, false, "abc"},
    };
    for (auto& c : cases) EXPECT_EQ(Shown(c.line, c.labelEnd, c.arabic, c.showLabels), c.shown) << c.line;
}

// Ten pixels a character, or as wide as the table says for 'W'.
int FixedWidth(const char* text, int length) {
    int width = 0;
    for (int i = 0; i < length; i++) width += text[i] == 'W' ? 40 : 10;
    return width;
}

std::string Fitted(const std::string& title, int limit = 350, int lineWidth = 340,
                   const TextWidthOf& width = FixedWidth) {
    char buffer[300];
    memset(buffer, '#', sizeof buffer);
    memcpy(buffer, title.c_str(), title.size());
    int length = FitTitle(buffer, (int)title.size(), limit, lineWidth, width);
    return std::string(buffer, length);
}

TEST(TitleFit, AWideTitleIsCutByTwoCharactersAndGetsTwoDots) {
    std::string a35(35, 'a'), a36(36, 'a'), a37(37, 'a'), a100(100, 'a');
    struct { std::string title; std::string fitted; } cases[] = {
        {"", ""},
        {"Al-Fatihah", "Al-Fatihah"},
        {a35, a35},                             // 350 pixels: fits
        {a36, std::string(34, 'a') + ".."},     // 360: cut to 340
        {a37, std::string(33, 'a') + ".."},     // 370, 350, then 330
        {a100, std::string(34, 'a') + ".."},
        {std::string(8, 'W') + "aaaa", std::string(8, 'W') + "aa.."},   // 360, then 340
        {std::string(9, 'W'), std::string(7, 'W') + ".."},
    };
    for (auto& c : cases) EXPECT_EQ(Fitted(c.title), c.fitted) << c.title;
}

TEST(TitleFit, AtLeastOneCharacterStays) {
    auto wide = [](const char*, int length) { return 1000 * length; };
    struct { std::string title; std::string fitted; } cases[] = {
        {"A", "A.."}, {"AB", "A.."}, {"ABC", "A.."}, {"ABCD", "A.."}, {"ABCDE", "A.."},
    };
    for (auto& c : cases) EXPECT_EQ(Fitted(c.title, 350, 340, wide), c.fitted) << c.title;
}

TEST(TitleFit, OnlyWhatIsWiderThanTheLimitIsCut) {
    // Between the line's width and the limit a title stays whole.
    EXPECT_EQ(Fitted(std::string(35, 'a'), 350, 300), std::string(35, 'a'));
    EXPECT_EQ(Fitted(std::string(36, 'a'), 350, 300), std::string(30, 'a') + "..");
}

TEST(Spreads, PagesBelongToTheSpreadOfTheirRightHalf) {
    struct { int page, spread; } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {40, 40}, {41, 40}, {603, 602}};
    for (auto& c : cases) EXPECT_EQ(SpreadOfPage(c.page), c.spread) << c.page;
}

TEST(Spreads, TurnsStopAtTheBooksEnds) {
    const int pages = 20;   // spreads 0 ... 18
    struct { int spread, next, previous; } cases[] = {
        {0, 2, 0}, {2, 4, 0}, {4, 6, 2}, {16, 18, 14}, {18, 18, 16}, {20, 18, 18},
    };
    for (auto& c : cases) {
        EXPECT_EQ(NextSpread(c.spread, pages), c.next) << c.spread;
        EXPECT_EQ(PreviousSpread(c.spread), c.previous) << c.spread;
    }
}

TEST(Spreads, AJumpTurnsOnceFromBesideItsTarget) {
    const int pages = 20;
    // Forward: from the spread before the target; the turn's step comes to it.
    for (int target : {2, 4, 10, 18}) {
        int start = PreviousSpread(target);
        EXPECT_EQ(NextSpread(start, pages), target) << target;
    }
    // Backward: from the spread after it, or from the book's end.
    struct { int target, start; } cases[] = {{0, 2}, {2, 4}, {16, 18}, {18, 20}, {20, 20}};
    for (auto& c : cases) {
        EXPECT_EQ(BackwardTurnStart(c.target, pages), c.start) << c.target;
        EXPECT_EQ(PreviousSpread(c.start), c.target > 18 ? 18 : c.target) << c.target;
    }
}

TEST(Spreads, SavedSpreadsOutsideTheBookAreNotInIt) {
    const int pages = 20;
    struct { int spread; bool in; } cases[] = {{0, true}, {2, true}, {18, true}, {20, false}, {-2, false}, {1000, false}};
    for (auto& c : cases) EXPECT_EQ(IsSpreadInBook(c.spread, pages), c.in) << c.spread;
    EXPECT_FALSE(IsSpreadInBook(0, 1)) << "a book of one page has no spread";
}

TEST(Spreads, ATypedPageGoesToItsSpreadInTheBook) {
    const int pages = 604;   // the last spread is 602
    struct { int typed; bool readable; int spread; } cases[] = {
        {40, true, 40},   {41, true, 40},   {0, true, 0},     {1, true, 0},     {2, true, 2},
        {602, true, 602}, {603, true, 602}, {604, true, 602}, {605, true, 602}, {99999, true, 602},
        {-5, true, 0},    {40, false, 602}, {0, false, 602},
    };
    for (auto& c : cases) EXPECT_EQ(JumpTargetSpread(c.typed, c.readable, pages), c.spread) << c.typed;
}

}  // namespace
