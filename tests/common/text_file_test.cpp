// Opening translation files: expansion, size limit, notice and language name.
#include <gtest/gtest.h>

#include <string>

#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "text_file.h"
#include "translation_fixture.h"

namespace {

std::string Notice() { return kTranslationNotice; }

// Opens name in the scratch folder; returns the language, or "<failed>".
std::string OpenLanguage(const char* name, int* firstChar = nullptr) {
    char language[kLanguageField];
    memset(language, 'x', sizeof language);
    TextStream* s = TextOpen(name, language);
    if (!s) return "<failed>";
    if (firstChar) *firstChar = TextGet(s);
    TextStreamClose(s);
    return language;
}

std::string Padded(std::string text, size_t size = kMinTranslationFileSize) {
    text.resize(size < text.size() ? text.size() : size, '\n');
    return text;
}

TEST(TextOpen, ShippedFilesOpenWithTheirLanguage) {
    for (auto& c : kShippedTranslations) {
        ScratchAppDir dir;
        dir.CopyIn(ShippedFile(c.file), c.file);
        EXPECT_GE(fs::file_size(dir.Qtext(c.file)), (uintmax_t)kMinTranslationFileSize);
        int first = 0;
        EXPECT_EQ(OpenLanguage(c.file, &first), c.language);
        EXPECT_EQ(first, '@') << "the stream stands at the start of line 2";
        std::string expanded = std::string(c.file, strlen(c.file) - 1) + "a";
        ASSERT_TRUE(fs::exists(dir.Qtext(expanded))) << "the expanded copy stays until the loader deletes it";
        std::string text = dir.Read(expanded);
        EXPECT_EQ(text.compare(0, 60, Notice() + "\r\n"), 0);
    }
}

// A reload opens the same files again: unchanged bytes come from memory
// without a new expanded copy, changed bytes are expanded afresh.
TEST(TextOpen, OpeningAgainReusesTheExpandedTextWhileTheFileIsUnchanged) {
    ScratchAppDir dir;
    std::string english = Padded(Notice() + "\r\n@THE QURAN - ENGLISH\r\nfirst", 200000);
    std::string french = Padded(Notice() + "\r\n@THE QURAN - FRENCH\r\nfirst", 200000);
    dir.Write("t.tx_", SzddLiteral(english));
    int first = 0;
    ASSERT_EQ(OpenLanguage("t.tx_", &first), "ENGLISH");
    ASSERT_TRUE(fs::remove(dir.Qtext("t.txa")));

    EXPECT_EQ(OpenLanguage("t.tx_", &first), "ENGLISH");
    EXPECT_EQ(first, '@');
    EXPECT_FALSE(fs::exists(dir.Qtext("t.txa"))) << "the unchanged file is not expanded again";

    // Same size, same second, other bytes: expanded again.
    dir.Write("t.tx_", SzddLiteral(french));
    EXPECT_EQ(OpenLanguage("t.tx_"), "FRENCH");
    EXPECT_TRUE(fs::exists(dir.Qtext("t.txa")));

    // A file that no longer opens is not served from memory.
    dir.Write("t.tx_", std::string(250000, 'x'));
    EXPECT_EQ(OpenLanguage("t.tx_"), "<failed>");
    fs::remove(dir.Qtext("t.tx_"));
    EXPECT_EQ(OpenLanguage("t.tx_"), "<failed>");

    ForgetExpandedTexts();
    dir.Write("t.tx_", SzddLiteral(english));
    EXPECT_EQ(OpenLanguage("t.tx_"), "ENGLISH");
}

TEST(TextOpen, SizeLimitIsTwoHundredThousandBytes) {
    std::string body = Notice() + "\r\n@THE QURAN - ENGLISH\r\n";
    struct { size_t size; bool opens; } cases[] = {{199999, false}, {200000, true}, {200001, true}};
    for (auto& c : cases) {
        ScratchAppDir dir;
        dir.Write("plain.tx_", Padded(body, c.size));
        EXPECT_EQ(OpenLanguage("plain.tx_") != "<failed>", c.opens) << c.size << " bytes";
    }
}

TEST(TextOpen, ValidCompressedFileMustReachTheMinimumSize) {
    // Literal-only SZDD files: 14-byte header, then 9 bytes per 8 characters.
    struct { size_t textLength; size_t fileSize; bool opens; } cases[] = {
        {177764, 199999, false}, {177765, 200000, true}};
    for (auto& c : cases) {
        std::string text = Padded(Notice() + "\r\n@THE QURAN - ENGLISH\r\n", c.textLength);
        std::string packed = SzddLiteral(text);
        ASSERT_EQ(packed.size(), c.fileSize);
        ScratchAppDir dir;
        dir.Write("szdd.tx_", packed);
        EXPECT_EQ(OpenLanguage("szdd.tx_") != "<failed>", c.opens) << c.fileSize << " bytes";
        if (c.opens) {
            EXPECT_EQ(dir.Read("szdd.txa"), text);
        }
    }
}

TEST(TextOpen, NoticeLine) {
    struct { std::string first; bool opens; } cases[] = {
        {Notice(), true},
        {Notice() + " and more after the notice", true},
        {"NOTES: DO NOT CHANGE THIS FILE OR PROGRAM COULD BREAK DOWn", false},
        {"NOTES: DO NOT CHANGE", false},
        {"", false},
    };
    for (auto& c : cases) {
        ScratchAppDir dir;
        dir.Write("n.tx_", Padded(c.first + "\r\n@THE QURAN - ENGLISH\r\n"));
        EXPECT_EQ(OpenLanguage("n.tx_") != "<failed>", c.opens) << c.first;
    }
}

// A byte-order mark before the notice marks a UTF-8 translation: the stream
// says so and starts at line 2 as for any other; a mark elsewhere, or a part
// of one, is no notice. (A reader that knows only code pages compares the
// mark with the notice's first bytes and refuses the file.)
TEST(TextOpen, AByteOrderMarkBeforeTheNoticeMarksUtf8) {
    struct {
        std::string head;
        bool opens;
        int utf8;
    } cases[] = {
        {"\xEF\xBB\xBF" + Notice(), true, 1},
        {Notice(), true, 0},
        {"\xEF\xBB" + Notice(), false, 0},
        {" \xEF\xBB\xBF" + Notice(), false, 0},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + Notice(), false, 0},
    };
    for (auto& c : cases) {
        ScratchAppDir dir;
        dir.Write("u.tx_", Padded(c.head + "\r\n@THE QURAN - ARABIC\r\n"));
        char language[kLanguageField];
        TextStream* s = TextOpen("u.tx_", language);
        EXPECT_EQ(s != nullptr, c.opens) << c.head;
        if (!s) continue;
        EXPECT_EQ(s->utf8, c.utf8);
        EXPECT_STREQ(language, "ARABIC");
        EXPECT_EQ(TextGet(s), '@') << "the stream stands at line 2";
        TextStreamClose(s);
    }
}

TEST(TextOpen, LanguageNameStartsAtColumnThirteen) {
    std::string longName(120, 'L');
    struct { std::string line2; std::string language; } cases[] = {
        {"@THE QURAN - ENGLISH", "ENGLISH"},
        {"@QURAN - ENGLISH", "ISH"},               // a shorter title shifts the name
        {"@THE HOLY QURAN - ENGLISH", "AN - ENGLISH"},
        {"@THE QURAN - " + longName, std::string(97, 'L')},
        {"@THE QURAN -", ""},
        {"@THE QURAN - ", ""},
        {"", ""},
    };
    for (auto& c : cases) {
        ScratchAppDir dir;
        dir.Write("l.tx_", Padded(Notice() + "\r\n" + c.line2 + "\r\n"));
        EXPECT_EQ(OpenLanguage("l.tx_"), c.language) << c.line2;
    }
}

TEST(TextOpen, BadInputFailsCleanly) {
    std::ifstream in(ShippedFile("engtext.tx_"), std::ios::binary);
    std::string packed((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(packed.size(), 300000u);
    std::string corrupt = packed;
    for (size_t i = 14; i < corrupt.size(); i += 7) corrupt[i] = (char)(corrupt[i] ^ 0x5A);
    std::string wrongLength = packed;
    wrongLength[12] = (char)(wrongLength[12] + 1);
    struct { const char* what; std::string bytes; } cases[] = {
        {"truncated stream", packed.substr(0, 250000)},
        {"corrupt stream", corrupt},
        {"header length disagrees", wrongLength},
        {"no line feed after the notice", Notice() + std::string(kMinTranslationFileSize, ' ')},
        {"second line missing", Notice() + "\r\n@THE QURAN - ENGLISH" + std::string(kMinTranslationFileSize, 'x')},
        {"garbage", std::string(kMinTranslationFileSize, '\xA5')},
    };
    for (auto& c : cases) {
        ScratchAppDir dir;
        dir.Write("bad.tx_", c.bytes);
        EXPECT_EQ(OpenLanguage("bad.tx_"), "<failed>") << c.what;
    }
    ScratchAppDir dir;
    EXPECT_EQ(OpenLanguage("missing.tx_"), "<failed>");
    EXPECT_EQ(OpenLanguage(""), "<failed>");
}

// Whatever failed, no expanded copy is left behind, beside or in the
// temporary folder.
TEST(TextOpen, AFailedOpeningLeavesNoCopy) {
    ScratchAppDir dir;
    char temporaryCopy[kPathMax];
    ASSERT_TRUE(BuildTemporaryPath(temporaryCopy, sizeof temporaryCopy, "vellora-nocopy.txa"));
    const std::string cases[] = {
        std::string(kMinTranslationFileSize, '\xA5'),
        Notice() + std::string(kMinTranslationFileSize, ' '),
        SzddLiteral(Padded("not the notice\r\n", 200000)),
    };
    for (const std::string& bytes : cases) {
        dir.Write("nocopy.tx_", bytes);
        EXPECT_EQ(OpenLanguage("nocopy.tx_"), "<failed>");
        EXPECT_FALSE(fs::exists(dir.Qtext("nocopy.txa")));
        EXPECT_FALSE(fs::exists(temporaryCopy));
    }
}

// A program folder that cannot take the expanded copy (here a folder stands
// in its place) still opens: the copy goes to the temporary folder and is
// removed from there, by the one who read it or at exit.
TEST(TextOpen, ACopyThatCannotBeWrittenBesideGoesToTheTemporaryFolder) {
    ScratchAppDir dir;
    const std::string packed = SzddLiteral(Padded(Notice() + "\r\n@THE QURAN - ENGLISH\r\nfirst", 200000));
    dir.Write("blocked.tx_", packed);
    fs::create_directory(dir.Qtext("blocked.txa"));
    char temporaryCopy[kPathMax], expanded[kPathMax];
    ASSERT_TRUE(BuildTemporaryPath(temporaryCopy, sizeof temporaryCopy, "vellora-blocked.txa"));

    ForgetExpandedTexts();
    int first = 0;
    ASSERT_EQ(OpenLanguage("blocked.tx_", &first), "ENGLISH");
    EXPECT_EQ(first, '@');
    ASSERT_TRUE(ExpandedTextPath("blocked.tx_", expanded, sizeof expanded));
    EXPECT_STREQ(expanded, temporaryCopy);
    EXPECT_TRUE(fs::is_regular_file(temporaryCopy));
    RemoveExpandedText("blocked.tx_");
    EXPECT_FALSE(fs::exists(temporaryCopy));
    EXPECT_TRUE(fs::is_directory(dir.Qtext("blocked.txa"))) << "nothing beside is touched";
    EXPECT_EQ(dir.Read("blocked.tx_"), packed) << "the compressed file is never written";

    // Left by a reader that only looked at the language: gone at exit.
    ForgetExpandedTexts();
    ASSERT_EQ(OpenLanguage("blocked.tx_"), "ENGLISH");
    EXPECT_TRUE(fs::exists(temporaryCopy));
    RemoveTemporaryExpandedTexts();
    EXPECT_FALSE(fs::exists(temporaryCopy));

    // Once the folder can be written again, the copy stands beside as before.
    fs::remove(dir.Qtext("blocked.txa"));
    ForgetExpandedTexts();
    ASSERT_EQ(OpenLanguage("blocked.tx_"), "ENGLISH");
    ASSERT_TRUE(ExpandedTextPath("blocked.tx_", expanded, sizeof expanded));
    EXPECT_EQ(fs::path(expanded), dir.Qtext("blocked.txa"));
    EXPECT_TRUE(fs::is_regular_file(dir.Qtext("blocked.txa")));
    EXPECT_FALSE(fs::exists(temporaryCopy));
    RemoveTemporaryExpandedTexts();
    EXPECT_TRUE(fs::exists(dir.Qtext("blocked.txa"))) << "copies beside are the loader's to remove";
}

// A stored name with a folder in it: the temporary copy takes the file's own
// name only, straight in the temporary folder.
TEST(TextOpen, TheTemporaryCopyOfANameInAFolderStaysInTheTemporaryFolder) {
    ScratchAppDir dir;
    fs::create_directory(dir.Qtext("inner"));
    dir.Write("inner" DIR_SEP "nested.tx_", SzddLiteral(Padded(Notice() + "\r\n@THE QURAN - FRENCH\r\nx", 200000)));
    fs::create_directory(dir.Qtext("inner" DIR_SEP "nested.txa"));
    char temporaryCopy[kPathMax], expanded[kPathMax];
    ASSERT_TRUE(BuildTemporaryPath(temporaryCopy, sizeof temporaryCopy, "vellora-nested.txa"));
    ForgetExpandedTexts();
    ASSERT_EQ(OpenLanguage("inner" DIR_SEP "nested.tx_"), "FRENCH");
    ASSERT_TRUE(ExpandedTextPath("inner" DIR_SEP "nested.tx_", expanded, sizeof expanded));
    EXPECT_STREQ(expanded, temporaryCopy);
    RemoveTemporaryExpandedTexts();
    EXPECT_FALSE(fs::exists(temporaryCopy));
}

}  // namespace
