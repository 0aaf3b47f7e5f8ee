// The shipped translations laid out in single and double mode.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "book_invariants.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "test_surface.h"

namespace {

const int kDefaultCharset = 1, kArabicCharset = 178;

class ShippedBooks : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"engtext.tx_", "fratext.tx_", "arabtext.tx_"}) dir.CopyIn(ShippedFile(name), name);
    }
    ScratchAppDir dir;
};

TEST_F(ShippedBooks, SingleModeEveryFile) {
    for (const char* name : {"engtext.tx_", "fratext.tx_", "arabtext.tx_"}) {
        SCOPED_TRACE(name);
        auto surface = MakeTestSurface(strcmp(name, "arabtext.tx_") == 0 ? kArabicCharset : kDefaultCharset);
        ASSERT_EQ(LoadTranslations(*surface, name), 1);
        EXPECT_EQ(DoubleMode, 0);
        ExpectPageTableSound();
        ExpectChapterStarts();
        ExpectSingleModeOpening(ShippedIntroductionLines(name));
        ExpectReadingPositionRoundTrip();
        EXPECT_FALSE(fs::exists(dir.Qtext(std::string(name, strlen(name) - 1) + "a")))
            << "the expanded copy is deleted after the load";
    }
}

TEST_F(ShippedBooks, DoubleModeEveryPair) {
    const char* pairs[][2] = {{"engtext.tx_", "arabtext.tx_"},
                              {"engtext.tx_", "fratext.tx_"},
                              {"fratext.tx_", "engtext.tx_"},
                              {"arabtext.tx_", "engtext.tx_"}};
    for (auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]) + " + " + pair[1]);
        bool arabic = strcmp(pair[0], "arabtext.tx_") == 0 || strcmp(pair[1], "arabtext.tx_") == 0;
        auto surface = MakeTestSurface(arabic ? kArabicCharset : kDefaultCharset);
        ASSERT_EQ(LoadTranslations(*surface, pair[0], pair[1]), 1);
        EXPECT_EQ(DoubleMode, 1);
        ExpectPageTableSound();
        ExpectChapterStarts();
        ExpectDoubleModeOpening(ShippedIntroductionLines(pair[0]), ShippedIntroductionLines(pair[1]));
        ExpectReadingPositionRoundTrip();
        ExpectSpreadsShowTheSamePassage();
        // Both translations of a chapter open on the same spread.
        for (int c = 0; c < kChapterCount; c++) {
            int page = LinePage[ChapterStartLine[c]];
            ASSERT_EQ(page % 2, 0) << "chapter " << c + 1;
            EXPECT_EQ(LineTag[PageStart[page + 1]], page + 1) << "chapter " << c + 1 << " of slot 2";
        }
    }
}

// Words of slot 1's verses, in the order the pages show them, are the words
// of the file: nothing lost or repeated by line and page breaks.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string WithoutHyphensAndMarks(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != '-') out += ch == '@' ? ' ' : ch;
    return out;
}

TEST_F(ShippedBooks, PagesKeepEveryWordInOrder) {
    // shownSlot: whose pages are read (1 = slot 1's, 2 = slot 2's).
    struct { const char* slot1; const char* slot2; int shownSlot; } cases[] = {
        {"engtext.tx_", nullptr, 1},        {"arabtext.tx_", nullptr, 1},       {"engtext.tx_", "fratext.tx_", 1},
        {"fratext.tx_", "engtext.tx_", 1},  {"engtext.tx_", "arabtext.tx_", 1}, {"engtext.tx_", "arabtext.tx_", 2},
        {"arabtext.tx_", "engtext.tx_", 1}};
    for (auto& c : cases) {
        const char* shownFile = c.shownSlot == 1 ? c.slot1 : c.slot2;
        SCOPED_TRACE(std::string(c.slot1) + (c.slot2 ? std::string(" + ") + c.slot2 : "") + ", pages of " + shownFile);
        std::string plainName = std::string(shownFile, strlen(shownFile) - 1) + "t";
        std::ifstream src(std::filesystem::path(VELLORA_QTEXT_DIR) / plainName, std::ios::binary);
        ASSERT_TRUE(src) << "the generator leaves the plain text beside the compressed file";
        std::string source((std::istreambuf_iterator<char>(src)), {});
        source = source.substr(source.find("\n@", source.find("\n@") + 1) + 1);   // the body, from chapter 1 on

        bool arabic = strcmp(c.slot1, "arabtext.tx_") == 0 || (c.slot2 && strcmp(c.slot2, "arabtext.tx_") == 0);
        auto surface = MakeTestSurface(arabic ? kArabicCharset : kDefaultCharset);
        ASSERT_EQ(LoadTranslations(*surface, c.slot1, c.slot2), 1);
        std::string shown;
        int step = c.slot2 ? 2 : 1;
        int firstPage = (c.slot2 ? 4 : 2) + (c.shownSlot - 1);
        for (int p = firstPage; p < PageCount; p += step) shown += PageText(p) + "\n";
        // The reader drops hyphens in verses and keeps them in headings.
        std::vector<std::string> want = Words(WithoutHyphensAndMarks(source)), got = Words(WithoutHyphensAndMarks(shown));
        for (size_t i = 0; i < want.size() && i < got.size(); i++)
            ASSERT_EQ(got[i], want[i]) << "word " << i << " after " << (i >= 3 ? got[i - 3] + " " + got[i - 2] + " " + got[i - 1] : "");
        ASSERT_EQ(got.size(), want.size());
    }
}

}  // namespace
