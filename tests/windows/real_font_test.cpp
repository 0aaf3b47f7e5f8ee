// What the real text font gives the layout: Arabic script measured with the
// Arabic character set, lines that fit the 340-pixel measure, long Arabic
// verses read in order, and the same book whether lines are measured word by
// word or whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "book_invariants.h"
#include "gdi_book_surface.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "same_book.h"
#include "test_surface.h"
#include "verse_lines.h"
#include "paginator.h"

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

const int kArabicCharset = 178;

TEST(RealFont, MeasuringByWordsGivesTheBookOfWholeLines) {
    ScratchAppDir dir;
    for (auto& t : kShippedTranslations) dir.CopyIn(ShippedFile(t.file), t.file);
    struct { const char* slot1; const char* slot2; } cases[] = {
        {"engtext.tx_", nullptr},        {"fratext.tx_", nullptr},          {"arabtext.tx_", nullptr},
        {"engtext.tx_", "arabtext.tx_"}, {"engtext.tx_", "fratext.tx_"},    {"fratext.tx_", "engtext.tx_"},
        {"arabtext.tx_", "engtext.tx_"}, {"rustext.tx_", "arabtext.tx_"},   {"arabtext.tx_", "turtext.tx_"},
        {"spatext.tx_", "rustext.tx_"}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.slot1) + (c.slot2 ? std::string(" + ") + c.slot2 : ""));
        // A surface gives its device back after one load: one for each.
        const char* language1 = ShippedLanguage(c.slot1);
        const char* language2 = ShippedLanguage(c.slot2);
        ASSERT_EQ(LoadTranslations(*MakeSlotTestSurface(language1, language2), c.slot1, c.slot2, kMeasureWholeLines), 1);
        BookSnapshot whole = BookSnapshot::Take();
        ASSERT_EQ(LoadTranslations(*MakeSlotTestSurface(language1, language2), c.slot1, c.slot2, kMeasureByWords), 1);
        ExpectSameBook(whole, BookSnapshot::Take());
    }
}

// The source line of an Arabic verse, as the loader reads it (hyphens dropped).
std::string ArabicSourceVerse(const std::string& label) {
    std::ifstream in(ShippedFile("arabtext.txt"), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < label.size() || line.compare(line.size() - label.size(), label.size(), label) != 0) continue;
        std::string text;
        for (char ch : line)
            if (ch != '-') text += ch;
        return text;
    }
    return "";
}

TEST(RealFont, LongArabicVersesReadTopToBottom) {
    ScratchAppDir dir;
    for (const char* name : {"engtext.tx_", "arabtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    HDC dc = CreateCompatibleDC(0);
    HFONT font = CreateShippedTextFont(kArabicCharset);
    HGDIOBJ old = SelectObject(dc, font);
    auto width = [&](const std::string& text) {
        SIZE size;
        GetTextExtentPoint32A(dc, text.data(), (int)text.size(), &size);
        return (int)size.cx;
    };
    // Arabic alone (slot 1, even and odd pages) and beside English (slot 2, odd pages).
    struct { const char* slot1; const char* slot2; int parity; } books[] = {
        {"arabtext.tx_", nullptr, 0}, {"engtext.tx_", "arabtext.tx_", 1}};
    for (auto& book : books) {
        ASSERT_EQ(LoadTranslations(*MakeTestSurface(kArabicCharset), book.slot1, book.slot2), 1);
        for (const char* label : {"[2.282]", "[2.102]", "[24.31]", "[73.20]", "[2.255]", "[1.7]"}) {
            SCOPED_TRACE(std::string(book.slot1) + (book.slot2 ? " + arabtext.tx_ " : " ") + label);
            std::string source = ArabicSourceVerse(label);
            ASSERT_FALSE(source.empty());
            std::vector<int> lines = VerseDisplayLines(label, book.parity);
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(JoinedText(lines), source) << "the lines read top to bottom give the verse";
            for (size_t i = 0; i < lines.size(); i++) {
                std::string line = LineStore[lines[i]];
                EXPECT_LE(width(line), 340) << line;
                if (i + 1 < lines.size()) {
                    EXPECT_GT(width(line + " " + FirstUnitOf(LineStore[lines[i + 1]])), 340)
                        << "line " << i << " would take the next word";
                }
            }
            std::string last = LineStore[lines.back()];
            EXPECT_EQ(last.substr(VerseMarkEnd[lines.back()]), label) << "the label ends the last line";
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

// English beside the Arabic, each slot in its own character set, is the book
// the one shared Arabic font made: the English font keeps the shared face.
TEST(RealFont, EnglishBesideTheArabicKeepsTheSharedFontsBook) {
    ScratchAppDir dir;
    for (const char* name : {"engtext.tx_", "arabtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    ASSERT_EQ(LoadTranslations(*MakeTestSurface(kArabicCharset), "engtext.tx_", "arabtext.tx_"), 1);
    BookSnapshot shared = BookSnapshot::Take();
    ASSERT_EQ(LoadTranslations(*MakeSlotTestSurface("ENGLISH", "ARABIC"), "engtext.tx_", "arabtext.tx_"), 1);
    ExpectSameBook(shared, BookSnapshot::Take());
}

// Every verse line of each slot fits 340 pixels in that slot's own font, and
// a Cyrillic or Latin slot measured in the Arabic set would be laid out
// otherwise.
TEST(RealFont, EachSlotsLinesFitInItsOwnFont) {
    ScratchAppDir dir;
    struct { const char* file; const char* language; } slot1s[] = {
        {"rustext.tx_", "RUSSIAN"}, {"spatext.tx_", "SPANISH"}, {"turtext.tx_", "TURKISH"}};
    dir.CopyIn(ShippedFile("arabtext.tx_"), "arabtext.tx_");
    for (auto& one : slot1s) {
        SCOPED_TRACE(one.file);
        dir.CopyIn(ShippedFile(one.file), one.file);
        ASSERT_EQ(LoadTranslations(*MakeSlotTestSurface(one.language, "ARABIC"), one.file, "arabtext.tx_"), 1);
        BookSnapshot own = BookSnapshot::Take();
        HFONT fonts[2];
        CreateShippedSlotFonts(one.language, "ARABIC", fonts);
        HDC dc = CreateCompatibleDC(0);
        HGDIOBJ old = SelectObject(dc, fonts[0]);
        int measured = 0;
        for (int page = 4; page < PageCount; page++) {
            SelectObject(dc, fonts[page % 2]);
            for (int line = PageStart[page]; line < PageStart[page + 1]; line++) {
                if (LineTag[line] != kLineOrdinary) continue;
                SIZE size;
                GetTextExtentPoint32A(dc, LineStore[line], lstrlenA(LineStore[line]), &size);
                ASSERT_LE(size.cx, 340) << "page " << page << " line " << line;
                measured++;
            }
        }
        EXPECT_GT(measured, 20000);
        SelectObject(dc, old);
        DeleteDC(dc);
        for (HFONT font : fonts) DeleteObject(font);
        // One shared Arabic font measures slot 1 otherwise.
        ASSERT_EQ(LoadTranslations(*MakeTestSurface(kArabicCharset), one.file, "arabtext.tx_"), 1);
        BookSnapshot shared = BookSnapshot::Take();
        EXPECT_NE(own.lines, shared.lines);
    }
}

}  // namespace
