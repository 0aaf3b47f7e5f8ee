// The word-by-word measure gives exactly the whole-line measure, asks the
// device once per distinct word, and lays the shipped books out exactly as
// measuring every whole line does.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "book_text.h"
#include "kerning_surface.h"
#include "load_helpers.h"
#include "same_book.h"
#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "word_width_cache.h"
#include "paginator.h"

namespace {

std::vector<std::string> Lines() {
    const char* words[] = {"AVow", "Tower", "offer", "\xC8\xD3\xE3", "\xC7\xE1\xE1\xE5", "[2.282]", "a", "ffff",
                           "To", "\xDA\xE1\xED", "x"};
    std::vector<std::string> lines = {"", " ", "  leading", "trailing  ", "a  b   c", std::string(300, 'f'),
                                      std::string(260, '\xC8')};
    unsigned seed = 7;
    for (int i = 0; i < 300; i++) {
        std::string line;
        int count = 1 + i % 40;
        for (int w = 0; w < count; w++) {
            seed = seed * 1103515245 + 12345;
            if (w) line += (seed >> 20) % 7 == 0 ? "  " : " ";
            line += words[(seed >> 16) % (sizeof words / sizeof words[0])];
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(WordWidthCache, EveryPrefixMeasuresAsTheWholeText) {
    KerningSurface whole, byWords;
    WordWidthCache cache(byWords);
    long asked = 0;
    for (const std::string& line : Lines()) {
        // The loader asks for a line as it grows, then for shorter and
        // unrelated texts: every order must give the whole-text width.
        for (size_t length = 0; length <= line.size(); length++, asked++)
            ASSERT_EQ(cache.Width(line.data(), (int)length), whole.TextWidth(line.data(), (int)length))
                << "'" << line.substr(0, length) << "'";
        for (size_t length = line.size(); length > 0; length -= length > 7 ? 7 : length, asked++)
            ASSERT_EQ(cache.Width(line.data(), (int)length), whole.TextWidth(line.data(), (int)length));
    }
    EXPECT_EQ(cache.SurfaceCalls(), byWords.calls);
    EXPECT_LT(cache.SurfaceCalls() * 20, asked) << "repeated words are measured once";
}

TEST(WordWidthCache, FillingTheCacheKeepsWidthsExact) {
    KerningSurface whole, byWords;
    WordWidthCache cache(byWords);
    // More distinct words than the cache holds at once.
    for (int i = 0; i < 120000; i++) {
        std::string word = "w" + std::to_string(i * 7919 % 1000003) + (i % 3 ? " \xC8\xD3" : "");
        ASSERT_EQ(cache.Width(word.data(), (int)word.size()), whole.TextWidth(word.data(), (int)word.size()));
    }
}

// Every character as wide as it is alone and nothing between them: adding.
class AddingSurface : public KerningSurface {
public:
    int TextWidth(const char* text, int length) override {
        calls++;
        int width = 0;
        for (int i = 0; i < length; i++) width += 4 + (unsigned char)text[i] % 6;
        return width;
    }
};

std::vector<unsigned char> AllPairsOf(const std::string& characters) {
    std::vector<unsigned char> pairs(256 * 256);
    for (unsigned char a : characters)
        for (unsigned char b : characters) pairs[a * 256 + b] = 1;
    return pairs;
}

TEST(WordWidthCache, AddingIsUsedOnlyWherePairsAddUp) {
    const std::string latin = " ATVfowerxa[].28";
    for (const std::string& line : Lines()) {
        if (line.empty()) continue;
        AddingSurface adding, reference;
        WordWidthCache cache(adding);
        ASSERT_EQ(cache.ProveAdding(AllPairsOf(latin).data()), (int)(latin.size() * latin.size()));
        long afterProof = adding.calls;
        ASSERT_EQ(cache.Width(line.data(), (int)line.size()), reference.TextWidth(line.data(), (int)line.size()));
        if (line.find_first_not_of(latin) == std::string::npos) {
            EXPECT_EQ(adding.calls, afterProof) << "proved text is added up, not measured: " << line;
        }
    }
    // A device that kerns "AV" and "To", widens "ff" and joins letters of the
    // upper half: those pairs are not proved, and every width stays exact.
    KerningSurface kerning, whole;
    WordWidthCache cache(kerning);
    std::string withJoining = latin + "\xC8\xD3";
    int proved = cache.ProveAdding(AllPairsOf(withJoining).data());
    EXPECT_EQ(proved, (int)(withJoining.size() * withJoining.size()) - 3 - 4);
    for (const std::string& line : Lines())
        ASSERT_EQ(cache.Width(line.data(), (int)line.size()), whole.TextWidth(line.data(), (int)line.size()));
}

// The shipped books laid out by words and by whole lines, table for table.
void ExpectSameBookBothWays(const char* slot1, const char* slot2) {
    SCOPED_TRACE(std::string(slot1) + (slot2 ? std::string(" + ") + slot2 : ""));
    KerningSurface wholeSurface, wordSurface;
    ASSERT_EQ(LoadTranslations(wholeSurface, slot1, slot2, kMeasureWholeLines), 1);
    BookSnapshot whole = BookSnapshot::Take();
    ASSERT_EQ(LoadTranslations(wordSurface, slot1, slot2, kMeasureByWords), 1);
    ExpectSameBook(whole, BookSnapshot::Take());
    EXPECT_LT(wordSurface.calls, wholeSurface.calls) << "each distinct word is measured once";
}

TEST(WordWidthCache, ShippedBooksLayOutAsWithWholeLines) {
    ScratchAppDir dir;
    for (const char* name : {"engtext.tx_", "fratext.tx_", "arabtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    struct { const char* slot1; const char* slot2; } cases[] = {
        {"engtext.tx_", nullptr}, {"arabtext.tx_", nullptr}, {"engtext.tx_", "arabtext.tx_"},
        {"arabtext.tx_", "engtext.tx_"}, {"engtext.tx_", "fratext.tx_"}};
    for (auto& c : cases) ExpectSameBookBothWays(c.slot1, c.slot2);
}

}  // namespace
