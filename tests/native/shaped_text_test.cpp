// The exact Arabic text shaped by HarfBuzz in the shipped font: every code
// point has a glyph, runs are laid out as drawn, and the paginator measures
// the lines by shaping.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "book_text.h"
#include "book_snapshot.h"
#include "fixed_surface.h"
#include "load_helpers.h"
#include "same_book.h"
#include "scratch_app_dir.h"
#include "shaped_book_surface.h"
#include "shaped_widths.h"
#include "whole_file.h"
#include "word_width_cache.h"
#include "shipped_files.h"
#include "text_file.h"
#include "text_font_rules.h"
#include "text_shaper.h"
#include "paginator.h"

namespace {

const char kFontPath[] = VELLORA_DATA_DIR "/fonts/AmiriQuran.ttf";
const char kWidthTablePath[] = VELLORA_DATA_DIR "/fonts/AmiriQuran.wid";
const int kLineWidth = 340;
const int kEmPixels = 24;
const char kLabelCharacters[] = "[].0123456789 ";

// Decodes UTF-8 that the generator wrote (well formed by construction).
std::vector<unsigned> CodePoints(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); k++) cp = cp << 6 | ((unsigned char)text[i + k] & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// The expanded exact text, line by line, after the byte-order mark.
std::vector<std::string> ExactTextLines(ScratchAppDir& dir) {
    dir.CopyIn(ShippedFile("uthmtext.tx_"), "uthmtext.tx_");
    char language[kLanguageField];
    TextStream* in = TextOpen("uthmtext.tx_", language);
    EXPECT_TRUE(in != nullptr);
    std::vector<std::string> lines;
    if (!in) return lines;
    EXPECT_EQ(in->utf8, 1);
    EXPECT_STREQ(language, "ARABIC");
    std::string line;
    for (int c; (c = TextGet(in)) != kEndOfText;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += (char)c;
        }
    }
    TextStreamClose(in);
    return lines;
}

// Verse lines of the file: "<text> [c.v]".
std::map<std::string, std::string> VersesByLabel(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> verses;
    for (const std::string& l : lines) {
        size_t open = l.rfind(" [");
        if (l.empty() || l.back() != ']' || open == std::string::npos) continue;
        verses[l.substr(open + 1)] = l.substr(0, open);
    }
    return verses;
}

class ShapedText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shaper.Open(kFontPath)) << kFontPath;
        shaper.SetEmPixels(kEmPixels);
    }
    TextShaper shaper;
};

TEST_F(ShapedText, EveryCodePointOfTheExactTextHasAGlyph) {
    ScratchAppDir dir;
    std::vector<std::string> lines = ExactTextLines(dir);
    // From the first chapter on (the introduction before it is English,
    // drawn in the page's Latin font), and of ASCII only what the verse
    // labels use: the headings' numbers and dashes are drawn in the Latin
    // font too.
    std::set<unsigned> used(std::begin(kLabelCharacters), std::end(kLabelCharacters) - 1);
    bool inBook = false;
    for (const std::string& l : lines) {
        inBook = inBook || (l.size() > 1 && l[0] == '@' && (unsigned char)l[1] >= 0x80);
        if (inBook)
            for (unsigned cp : CodePoints(l))
                if (cp >= 0x80) used.insert(cp);
    }
    EXPECT_GT(used.size(), 70u);
    for (unsigned cp : used) EXPECT_TRUE(shaper.HasGlyph(cp)) << std::hex << "U+" << cp;
    // And shaped in context: no verse shapes to the missing glyph.
    std::map<std::string, std::string> verses = VersesByLabel(lines);
    ASSERT_EQ(verses.size(), 6236u);
    ShapedRun run;
    for (auto& [label, text] : verses) {
        shaper.Shape(text.data(), (int)text.size(), &run);
        for (const ShapedGlyph& g : run.glyphs) ASSERT_NE(g.glyph, 0u) << label;
    }
}

TEST_F(ShapedText, RunsAreLaidOutAsRead) {
    struct Case {
        const char* text;
        bool rightToLeft;
    } cases[] = {
        {"\xD8\xA8\xD9\x90\xD8\xB3\xDB\xA1\xD9\x85\xD9\x90", true},   // bismi: beh first in reading
        {"[2.255]", false},
        {"\xD9\xB1\xD9\x84\xD9\x84\xD9\x91\xD9\x8E\xD9\x87\xD9\x90", true},   // allahi
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShapedRun run;
        shaper.Shape(c.text, (int)strlen(c.text), &run);
        ASSERT_FALSE(run.glyphs.empty());
        EXPECT_EQ(run.width, shaper.Width(c.text, (int)strlen(c.text)));
        EXPECT_GT(run.width, 0);
        for (const ShapedGlyph& g : run.glyphs) {
            EXPECT_GE(g.x, -kEmPixels);
            EXPECT_LE(g.x, run.width + kEmPixels);
        }
        // The run's first character in reading order stands at its right
        // end in Arabic, at its left end in a label.
        std::string first(c.text, c.rightToLeft ? 2 : 1);
        ShapedRun alone;
        shaper.Shape(first.data(), (int)first.size(), &alone);
        if (c.rightToLeft)
            EXPECT_GT(run.glyphs.back().x, run.width / 2);
        else
            EXPECT_EQ(run.glyphs.front().glyph, alone.glyphs.front().glyph);
    }
    // Twice the size, twice the advance (to a pixel of rounding).
    int small = shaper.Width(cases[0].text, (int)strlen(cases[0].text));
    shaper.SetEmPixels(2 * kEmPixels);
    EXPECT_NEAR(shaper.Width(cases[0].text, (int)strlen(cases[0].text)), 2 * small, 1);
}

TEST(TextShaperOpen, RefusesWhatIsNoFont) {
    TextShaper shaper;
    EXPECT_FALSE(shaper.Open("/nonexistent/AmiriQuran.ttf"));
    EXPECT_FALSE(shaper.Open(VELLORA_SOURCE_DIR "/README.md"));
    EXPECT_FALSE(shaper.IsOpen());
    EXPECT_EQ(shaper.Width("abc", 3), 0);
    EXPECT_TRUE(shaper.Open(kFontPath));
    EXPECT_GT(shaper.GlyphCount(), 1000u);
}

// A fixed measure for the translation, shaping for the exact Arabic.
class ShapingSurface : public FixedSurface {
public:
    explicit ShapingSurface(const TextShaper& shaper) : shaped_(shaper, *this) {}
    BookSurface* ShapedSurface() override { return &shaped_; }
    int TextWidth(const char* text, int length) override {
        calls++;
        return FixedSurface::TextWidth(text, length);
    }
    long calls = 0;

private:
    ShapedBookSurface shaped_;
};

TEST_F(ShapedText, ThePaginatorMeasuresTheExactTextByShaping) {
    ScratchAppDir dir;
    std::map<std::string, std::string> verses = VersesByLabel(ExactTextLines(dir));
    dir.CopyIn(ShippedFile("engtext.tx_"), "engtext.tx_");
    FixedSurface progress;
    ShapedBookSurface measure(shaper, progress);
    struct { const char* slot1; const char* slot2; int arabicSlot; } cases[] = {
        {"uthmtext.tx_", nullptr, 0}, {"engtext.tx_", "uthmtext.tx_", 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.slot1);
        ShapingSurface whole(shaper), words(shaper);
        ASSERT_EQ(LoadTranslations(whole, c.slot1, c.slot2, kMeasureWholeLines), 1);
        BookSnapshot wholeBook = BookSnapshot::Take();
        ASSERT_EQ(LoadTranslations(words, c.slot1, c.slot2, kMeasureByWords), 1);
        ExpectSameBook(wholeBook, BookSnapshot::Take());
        EXPECT_EQ(SlotUtf8[c.arabicSlot], 1);

        // Every line fits the page as shaped; the lines of each verse, in
        // order, are the verse of the file with nothing lost.
        std::map<std::string, std::string> joined;
        std::string pending;
        int verseLines = 0;
        for (int p = 0; p < PageCount; p++) {
            if (c.slot2 && p % 2 != c.arabicSlot) continue;
            for (int line = PageStart[p]; line < PageStart[p + 1]; line++) {
                if (LineTag[line] != kLineOrdinary || !LineStore[line] || line < ChapterStartLine[0]) continue;
                std::string text = LineStore[line];
                ASSERT_LE(measure.TextWidth(text.data(), (int)text.size()), kLineWidth) << text;
                pending += (pending.empty() ? "" : " ") + text;
                size_t open = pending.rfind(" [");
                if (!pending.empty() && pending.back() == ']' && open != std::string::npos) {
                    joined[pending.substr(open + 1)] = pending.substr(0, open);
                    pending.clear();
                }
                verseLines++;
            }
        }
        EXPECT_EQ(joined.size(), verses.size());
        for (auto& [label, text] : verses) ASSERT_EQ(joined[label], text) << label;
        EXPECT_GT(verseLines, (int)verses.size());
    }
}

TEST(ShapedTextRules, SizeAndLineHeight) {
    TextShaper shaper;
    ASSERT_TRUE(shaper.Open(kFontPath));
    struct { int textHeight, em, lineHeight; } cases[] = {{20, 24, 38}, {15, 18, 29}, {23, 27, 43}};
    for (auto& c : cases) {
        EXPECT_EQ(ShapedEmPixels(c.textHeight), c.em);
        shaper.SetEmPixels(c.em);
        EXPECT_EQ(ShapedLineHeight(shaper), c.lineHeight);
    }
}

// Every run of the exact text is in the build's table at each of its sizes,
// as wide as shaping makes it there.
TEST_F(ShapedText, TheBuildsTableHoldsEveryRunAsShaped) {
    ShapedWidthTable table;
    ASSERT_TRUE(table.Load(kWidthTablePath, shaper.FontFileSize(), shaper.FontFileChecksum()));
    const std::vector<int>& sizes = table.Sizes();
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), kEmPixels), sizes.end()) << "the shipped settings' size";
    ScratchAppDir dir;
    std::set<std::string> runs;
    for (const std::string& line : ExactTextLines(dir))
        for (int start = 0; start < (int)line.size();) {
            int end = WordWidthCache::EndOfRun(line.data(), start, (int)line.size());
            if (line[start] != ' ') runs.insert(line.substr(start, end - start));
            start = end;
        }
    EXPECT_EQ(table.RunCount(), runs.size());
    for (int em : sizes) {
        shaper.SetEmPixels(em);
        for (const std::string& run : runs) {
            int listed = -1;
            ASSERT_TRUE(table.Find(run.data(), (int)run.size(), em, &listed)) << run;
            ASSERT_EQ(listed, shaper.Width(run.data(), (int)run.size())) << run << " at " << em;
        }
    }
    int width;
    EXPECT_FALSE(table.Find("abc", 3, kEmPixels, &width)) << "a run not in the text";
    EXPECT_FALSE(table.Find(runs.begin()->data(), (int)runs.begin()->size(), 11, &width)) << "a size not in the table";
}

// A table that is damaged, of another version or made for another font is
// refused whole; the shaper then shapes every run.
TEST(ShapedWidthTable, RefusesDamagedTablesAndOtherFonts) {
    ScratchAppDir dir;
    std::string path = dir.Qtext("t.wid").string();
    ASSERT_TRUE(WriteShapedWidthTable(path.c_str(), 1000, 77, {18, 24}, {"ab", "cde"}, {{5, 7}, {9, 12}}));
    std::string good;
    ASSERT_TRUE(ReadWholeFile(path.c_str(), &good));
    ShapedWidthTable table;
    ASSERT_TRUE(table.Load(path.c_str(), 1000, 77));
    int width = 0;
    EXPECT_TRUE(table.Find("cde", 3, 24, &width));
    EXPECT_EQ(width, 12);
    EXPECT_TRUE(table.Find("ab", 2, 18, &width));
    EXPECT_EQ(width, 5);

    struct Case {
        const char* what;
        std::string bytes;
        unsigned fontSize, checksum;
    } cases[] = {
        {"another font's checksum", good, 1000, 78},
        {"another font's size", good, 999, 77},
        {"cut short", good.substr(0, good.size() - 1), 1000, 77},
        {"a byte more", good + "x", 1000, 77},
        {"another mark", "XWID" + good.substr(4), 1000, 77},
        {"another version", good.substr(0, 4) + std::string("\x02\0\0\0", 4) + good.substr(8), 1000, 77},
        {"no sizes", good.substr(0, 16) + std::string(4, '\0') + good.substr(20), 1000, 77},
        {"runs out of order", good.substr(0, 29) + "x" + good.substr(30), 1000, 77},
        {"more runs than the file holds", good.substr(0, 24) + std::string("\xff\xff\xff\x0f", 4) + good.substr(28),
         1000, 77},
        {"empty", "", 1000, 77},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ReplaceWholeFile(path.c_str(), c.bytes)) << c.what;
        EXPECT_FALSE(table.Load(path.c_str(), c.fontSize, c.checksum)) << c.what;
        EXPECT_EQ(table.RunCount(), 0u) << c.what;
        EXPECT_FALSE(table.Find("ab", 2, 18, &width)) << c.what;
    }
    EXPECT_FALSE(table.Load((path + ".missing").c_str(), 1000, 77));
    // What the writer refuses to write.
    EXPECT_FALSE(WriteShapedWidthTable(path.c_str(), 1, 1, {}, {"a"}, {{}}));
    EXPECT_FALSE(WriteShapedWidthTable(path.c_str(), 1, 1, {24}, {""}, {{3}}));
    EXPECT_FALSE(WriteShapedWidthTable(path.c_str(), 1, 1, {24}, {"a"}, {{70000}}));
    EXPECT_FALSE(WriteShapedWidthTable(path.c_str(), 1, 1, {24}, {"b", "a"}, {{1}, {2}})) << "runs out of order";
}

}  // namespace
