// The shipped books in their encodings, laid out by the real loader: a word
// of the exact Uthmani text typed without marks is found, and every verse of
// the Uthmani, the Windows-1256 and the English text comes off the clipboard
// as Unicode code point for code point as the file writes it. The copy's
// conversions are the system's under Windows and the portable tables
// natively; the files are read back by a converter of their own (the
// system's, or the C library's iconv).
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "book_text.h"
#include "clipboard_text.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "search_match.h"
#include "shipped_files.h"
#include "test_surface.h"
#include "text_encoding.h"

#ifdef _WIN32
#include <windows.h>

#include "system_code_pages.h"
#else
#include <iconv.h>
#endif

namespace {

#ifdef _WIN32
const TextConversions kCopyConversions = {SystemToUtf16, SystemFromUtf16};

std::u16string ReferenceUtf16(int codePage, const std::string& bytes) {
    UINT cp = codePage == kCodePageUtf8 ? CP_UTF8 : (UINT)codePage;
    int units = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), (int)bytes.size(), 0, 0);
    std::u16string out(units > 0 ? (size_t)units : 0, u'\0');
    if (units > 0) MultiByteToWideChar(cp, 0, bytes.data(), (int)bytes.size(), (LPWSTR)&out[0], units);
    return out;
}
#else
const TextConversions kCopyConversions = {CodePageToUtf16, Utf16ToCodePage};

std::u16string ReferenceUtf16(int codePage, const std::string& bytes) {
    std::string from = codePage == kCodePageUtf8 ? "UTF-8" : "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-16LE", from.c_str());
    if (cd == (iconv_t)-1) return u"";
    std::string in = bytes, out(bytes.size() * 4 + 4, '\0');
    char* inAt = &in[0];
    char* outAt = &out[0];
    size_t inLeft = in.size(), outLeft = out.size();
    size_t done = iconv(cd, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(cd);
    if (done == (size_t)-1) return u"";
    std::u16string text;
    for (const char* p = out.data(); p < outAt; p += 2) text += (char16_t)((unsigned char)p[0] | (unsigned char)p[1] << 8);
    return text;
}
#endif

std::string ReadFile(const std::string& name) {
    std::ifstream in(ShippedFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The label "[c.v]" that starts a translation's verse or ends an Arabic one.
template <typename Text>
Text LabelOf(const Text& line, bool arabic) {
    if (line.empty()) return Text();
    size_t open = arabic ? line.rfind('[') : 0;
    if (open == Text::npos || line[open] != '[') return Text();
    size_t close = line.find(']', open);
    if (close == Text::npos || (arabic && close != line.size() - 1)) return Text();
    if (!arabic && (line.size() < 2 || line[1] < '0' || line[1] > '9')) return Text();
    return line.substr(open, close - open + 1);
}

// Every verse of a translation file, in UTF-16 by the reference converter:
// an Arabic verse is one line; a translation's runs to the next label,
// chapter mark or empty line, its lines joined by spaces.
std::map<std::u16string, std::u16string> FileVerses(const std::string& name, int codePage, bool arabic) {
    std::map<std::u16string, std::u16string> verses;
    std::u16string label;
    for (const std::u16string& line : SplitLines(ReferenceUtf16(codePage, ReadFile(name)))) {
        std::u16string own = LabelOf(line, arabic);
        if (!own.empty()) {
            label = own;
            verses[label] = line;
        } else if (arabic || line.empty() || line[0] == u'@') {
            label.clear();
        } else if (!label.empty()) {
            verses[label] += u" " + line;
        }
    }
    return verses;
}

std::string Printable(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) AppendUtf8(&out, c);
    return out;
}

class BookEncodings : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"uthmtext.tx_", "arabtext.tx_", "engtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    }
    int Load(const char* slot1, const char* slot2 = nullptr) {
        return LoadTranslations(*MakeExactTextTestSurface(slot1 == std::string("engtext.tx_") ? "ENGLISH" : "ARABIC",
                                                          slot2 ? "ARABIC" : ""),
                                slot1, slot2);
    }
    // The next test finds no line of these books.
    void TearDown() override { FreeBookText(); }
    ScratchAppDir dir;
};

// The display lines of the first verse with the label in slot `slot`: back
// from the line the label ends to the one after the last heading or label.
std::vector<int> VerseLines(const char* label, int slot) {
    std::vector<int> lines;
    size_t n = strlen(label);
    for (int i = 0; i < LineCount && lines.empty(); i++) {
        const char* text = LineStore[i];
        size_t length = text ? strlen(text) : 0;
        if (SlotOfLine(i) != slot || length < n || strcmp(text + length - n, label) != 0) continue;
        for (int j = i; j >= 0; j--) {
            if (SlotOfLine(j) != slot) continue;
            if (j < i && (LineTag[j] != kLineOrdinary || (LineStore[j] && strchr(LineStore[j], ']')))) break;
            lines.push_back(j);
        }
    }
    return lines;
}

bool AnyOf(const std::vector<int>& lines, const std::vector<int>& hits) {
    for (int line : lines)
        if (std::find(hits.begin(), hits.end(), line) != hits.end()) return true;
    return false;
}

TEST_F(BookEncodings, UthmaniWordTypedWithoutMarksIsFound) {
    const char* rahman = "الرحمن";   // as an ordinary keyboard types it
    const MatchSwitches nearest = {false, true, false};
    for (bool doubleMode : {false, true}) {
        SCOPED_TRACE(doubleMode ? "beside the English" : "alone");
        ASSERT_EQ(doubleMode ? Load("engtext.tx_", "uthmtext.tx_") : Load("uthmtext.tx_"), 1);
        int slot = doubleMode ? 1 : 0;
        ASSERT_EQ(SlotUtf8[slot], 1);
        const char* texts[2] = {doubleMode ? nullptr : rahman, doubleMode ? rahman : nullptr};
        std::vector<int> hits(LineCount);
        hits.resize(FindBookLines(texts, nearest, hits.data()));
        std::vector<int> first = VerseLines("[1.1]", slot), third = VerseLines("[1.3]", slot);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(third.empty());
        EXPECT_TRUE(AnyOf(first, hits)) << "1:1";
        EXPECT_TRUE(AnyOf(third, hits)) << "1:3";
        EXPECT_GT(hits.size(), 150u) << "the invocations and the verses";
        for (int line : hits) EXPECT_EQ(SlotOfLine(line), slot);
        // The exact switches want the marks: unmarked, only the title of
        // chapter 55, which the file writes so; the word as the verses write it.
        const MatchSwitches smart = {false, false, true};
        std::vector<int> exact(LineCount);
        exact.resize(FindBookLines(texts, smart, exact.data()));
        ASSERT_EQ(exact.size(), 1u);
        EXPECT_EQ(LineTag[exact[0]], LinePage[exact[0]]) << "a title";
        const char* opening = LineStore[third.back()];   // the verse's first line
        std::string word(opening, strcspn(opening, " "));
        const char* marked[2] = {doubleMode ? nullptr : word.c_str(), doubleMode ? word.c_str() : nullptr};
        exact.resize(LineCount);
        exact.resize(FindBookLines(marked, smart, exact.data()));
        EXPECT_TRUE(AnyOf(third, exact));
    }
}

TEST_F(BookEncodings, EveryVerseComesOffTheClipboardAsTheFileWritesIt) {
    struct Case {
        const char* file;
        int codePage;
        bool arabic;
    } cases[] = {
        {"uthmtext.tx_", kCodePageUtf8, true}, {"arabtext.tx_", kCodePageArabic, true}, {"engtext.tx_", kCodePageWestern, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string plain(c.file);
        plain.back() = 't';
        std::map<std::u16string, std::u16string> verses = FileVerses(plain, c.codePage, c.arabic);
        ASSERT_EQ(verses.size(), 6236u);
        ASSERT_EQ(Load(c.file), 1);
        ASSERT_EQ(SlotCodePage(0), c.codePage);
        // The whole book copied at once: each verse on a line of its own.
        ClipboardTexts texts;
        ASSERT_TRUE(MakeClipboardTexts(AssembleCopyPieces(0, LineCount, false), kCodePageWestern, kCopyConversions, &texts));
        EXPECT_EQ(texts.hasAnsi, !c.arabic) << "plain text only where code page 1252 holds it";
        int compared = 0;
        for (const std::u16string& line : SplitLines(texts.unicode)) {
            std::u16string label = LabelOf(line, c.arabic);
            if (label.empty()) continue;
            auto verse = verses.find(label);
            ASSERT_NE(verse, verses.end()) << Printable(label);
            EXPECT_TRUE(line == verse->second) << Printable(line) << "\n" << Printable(verse->second);
            compared++;
        }
        EXPECT_EQ(compared, 6236);
    }
}

#ifdef _WIN32
// The portable tables say what the system's own conversions say, byte for byte.
TEST(CodePageTables, AgreeWithTheSystem) {
    for (int codePage : {kCodePageWestern, kCodePageCyrillic, kCodePageTurkish, kCodePageArabic}) {
        for (int b = 1; b < 256; b++) {
            std::string byte(1, (char)b);
            std::u16string table, system;
            ASSERT_TRUE(CodePageToUtf16(codePage, byte, &table));
            ASSERT_TRUE(SystemToUtf16(codePage, byte, &system));
            EXPECT_EQ(table, system) << codePage << " byte " << b;
            std::string back;
            EXPECT_TRUE(SystemFromUtf16(codePage, table, &back)) << codePage << " byte " << b;
            EXPECT_EQ(back, byte) << codePage << " byte " << b;
        }
    }
    std::string out;
    EXPECT_FALSE(SystemFromUtf16(kCodePageWestern, u"\x0671", &out)) << "no best-fit letter stands in";
    EXPECT_FALSE(SystemFromUtf16(kCodePageArabic, u"\x06E1", &out));
    EXPECT_TRUE(SystemFromUtf16(kCodePageUtf8, u"\x0671", &out));
    EXPECT_EQ(out, "\xD9\xB1");
}
#endif

}  // namespace
