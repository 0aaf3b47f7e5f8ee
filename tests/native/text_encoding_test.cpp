// The encodings of the translations: the code page of each language, UTF-8
// read and written strictly, the code page tables, and every verse of the
// shipped Arabic texts through UTF-16 and back unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shipped_files.h"
#include "text_encoding.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += (char)v;
    return s;
}

std::string ReadShipped(const char* name) {
    std::ifstream in(ShippedFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TextEncoding, CodePageOfEachLanguage) {
    struct { const char* language; int codePage; } cases[] = {
        {"ARABIC", 1256}, {"RUSSIAN", 1251}, {"TURKISH", 1254}, {"ENGLISH", 1252}, {"FRENCH", 1252},
        {"SPANISH", 1252}, {"SWEDISH", 1252}, {"INDONESIAN", 1252}, {"BOSNIAN", 1250}, {"", 1252},
    };
    for (auto& c : cases) EXPECT_EQ(CodePageOfLanguage(c.language), c.codePage) << c.language;
}

TEST(TextEncoding, DecodesOnlyWellFormedUtf8) {
    struct { std::string bytes; int length; uint32_t codePoint; } cases[] = {
        {"A", 1, 'A'},
        {Bytes({0xD9, 0xB1}), 2, 0x0671},                  // alef wasla
        {Bytes({0xE0, 0xA3, 0xB0}), 3, 0x08F0},            // open fathatan
        {Bytes({0xE2, 0x80, 0x89}), 3, 0x2009},            // thin space
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), 4, 0x1F600},
        {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), 4, 0x10FFFF},
        {Bytes({0xC0, 0x80}), 0, 0},                        // overlong
        {Bytes({0xE0, 0x80, 0xAF}), 0, 0},                  // overlong
        {Bytes({0xED, 0xA0, 0x80}), 0, 0},                  // a surrogate
        {Bytes({0xF4, 0x90, 0x80, 0x80}), 0, 0},            // beyond U+10FFFF
        {Bytes({0xD9}), 0, 0},                              // cut
        {Bytes({0xE0, 0xA3}), 0, 0},                        // cut
        {Bytes({0xB1}), 0, 0},                              // a continuation alone
        {Bytes({0xD9, 0x41}), 0, 0},                        // no continuation
        {Bytes({0xFF}), 0, 0},
    };
    for (auto& c : cases) {
        uint32_t codePoint = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size(), &codePoint), c.length) << testing::PrintToString(c.bytes);
        if (c.length) {
            EXPECT_EQ(codePoint, c.codePoint);
        }
    }
    for (uint32_t c : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string encoded;
        AppendUtf8(&encoded, c);
        uint32_t back = 0;
        EXPECT_EQ(DecodeUtf8(encoded.data(), encoded.size(), &back), (int)encoded.size());
        EXPECT_EQ(back, c);
    }
}

TEST(TextEncoding, CutsNeverInsideASequence) {
    const std::string alef = "\xD8\xA7", thin = "\xE2\x80\x89";
    struct { std::string text; size_t max, length; } cases[] = {
        {"abc", 5, 3},           {"abc", 2, 2},          {alef + alef, 3, 2}, {alef + alef, 4, 4},
        {alef + thin, 4, 2},     {alef + thin, 5, 5},    {"a" + alef, 1, 1},  {"a" + alef, 2, 1},
        {"", 3, 0},
    };
    for (auto& c : cases) EXPECT_EQ(Utf8FittingLength(c.text.c_str(), c.max), c.length) << c.text << " in " << c.max;
}

TEST(TextEncoding, Utf16AndBack) {
    const std::string text = "a\xD9\xB1\xE2\x80\x89\xF0\x9F\x98\x80";
    std::u16string wide = Utf16OfUtf8(text);
    EXPECT_EQ(wide, (std::u16string{u'a', 0x0671, 0x2009, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8OfUtf16(wide), text);
    EXPECT_EQ(Utf16OfUtf8(Bytes({'x', 0xD9, 'y'})), (std::u16string{u'x', 0xFFFD, u'y'})) << "a malformed byte";
    EXPECT_EQ(Utf8OfUtf16(std::u16string{0xD800, u'z'}), "\xEF\xBF\xBDz") << "a lone surrogate";
}

TEST(TextEncoding, CodePageTables) {
    // Letters the shipped translations use, as the code page charts give them.
    struct { int codePage; int byte; char16_t unicode; } cases[] = {
        {1252, 0x80, 0x20AC}, {1252, 0x93, 0x201C}, {1252, 0x9C, 0x0153}, {1252, 0xE9, 0x00E9}, {1252, 0x81, 0x0081},
        {1251, 0xC0, 0x0410}, {1251, 0xFF, 0x044F}, {1251, 0xA8, 0x0401}, {1251, 0xB9, 0x2116}, {1251, 0x98, 0x0098},
        {1254, 0xD0, 0x011E}, {1254, 0xDD, 0x0130}, {1254, 0xFD, 0x0131}, {1254, 0xFE, 0x015F}, {1254, 0x8E, 0x008E},
        {1256, 0xC7, 0x0627}, {1256, 0xC1, 0x0621}, {1256, 0xDC, 0x0640}, {1256, 0xF0, 0x064B}, {1256, 0xFA, 0x0652},
        {1256, 0xE1, 0x0644}, {1256, 0x81, 0x067E}, {1256, 0xFF, 0x06D2}, {1256, 0xD7, 0x00D7},
    };
    for (auto& c : cases) {
        std::u16string out;
        ASSERT_TRUE(CodePageToUtf16(c.codePage, std::string(1, (char)c.byte), &out));
        EXPECT_EQ(out, std::u16string(1, c.unicode)) << c.codePage << " byte " << c.byte;
    }
    // Every byte of each code page comes back as itself.
    std::string all;
    for (int b = 1; b < 256; b++) all += (char)b;
    for (int codePage : {1252, 1251, 1254, 1256}) {
        std::u16string wide;
        std::string back;
        ASSERT_TRUE(CodePageToUtf16(codePage, all, &wide));
        ASSERT_TRUE(Utf16ToCodePage(codePage, wide, &back));
        EXPECT_EQ(back, all) << codePage;
    }
    std::string out;
    EXPECT_FALSE(Utf16ToCodePage(1252, u"\x0627", &out)) << "no Arabic letter in Windows-1252";
    EXPECT_FALSE(Utf16ToCodePage(1256, u"\x0671", &out)) << "no alef wasla in Windows-1256";
    EXPECT_TRUE(Utf16ToCodePage(1256, u"\x0627 [1.1]", &out));
    EXPECT_EQ(out, "\xC7 [1.1]");
    std::u16string wide;
    EXPECT_FALSE(CodePageToUtf16(1250, "a", &wide)) << "no table for a code page no shipped file uses";
}

TEST(TextEncoding, EveryShippedArabicVerseComesBackUnchanged) {
    std::string exact = ReadShipped("uthmtext.txt");
    ASSERT_GT(exact.size(), 1000000u);
    ASSERT_EQ(exact.compare(0, 3, "\xEF\xBB\xBF"), 0);
    EXPECT_TRUE(IsUtf8(exact));
    EXPECT_EQ(Utf8OfUtf16(Utf16OfUtf8(exact)), exact);
    std::u16string wide;
    ASSERT_TRUE(CodePageToUtf16(kCodePageUtf8, exact, &wide));
    EXPECT_EQ(wide.find(0xFFFD), std::u16string::npos);

    std::string plain = ReadShipped("arabtext.txt"), back;
    ASSERT_GT(plain.size(), 500000u);
    ASSERT_TRUE(CodePageToUtf16(kCodePageArabic, plain, &wide));
    ASSERT_TRUE(Utf16ToCodePage(kCodePageArabic, wide, &back));
    EXPECT_EQ(back, plain);
    EXPECT_NE(Utf8OfUtf16(wide).find("\n@الفاتحة - 1 - 7\r\nبِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ\r\n"), std::string::npos)
        << "the invocation of chapter 1 in Arabic letters";
}

}  // namespace
