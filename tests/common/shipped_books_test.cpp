// The shipped translations laid out in single and double mode.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "book_invariants.h"
#include "load_helpers.h"
#include "scratch_app_dir.h"
#include "shipped_files.h"
#include "test_surface.h"

namespace {

class ShippedBooks : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& t : kShippedTranslations) dir.CopyIn(ShippedFile(t.file), t.file);
    }
    ScratchAppDir dir;
};

// The reader's fonts for the slots: each in its own character set.
std::unique_ptr<BookSurface> SurfaceFor(const char* slot1, const char* slot2) {
    return MakeSlotTestSurface(ShippedLanguage(slot1), ShippedLanguage(slot2));
}

TEST_F(ShippedBooks, SingleModeEveryFile) {
    for (auto& t : kShippedTranslations) {
        const char* name = t.file;
        SCOPED_TRACE(name);
        ASSERT_EQ(LoadTranslations(*SurfaceFor(name, nullptr), name), 1);
        EXPECT_EQ(DoubleMode, 0);
        ExpectPageTableSound();
        ExpectChapterStarts();
        ExpectSingleModeOpening(ShippedIntroductionLines(name));
        ExpectReadingPositionRoundTrip();
        EXPECT_FALSE(fs::exists(dir.Qtext(std::string(name, strlen(name) - 1) + "a")))
            << "the expanded copy is deleted after the load";
    }
}

// Each translation beside the English and beside the Arabic, on either side.
std::vector<std::pair<std::string, std::string>> EveryPair() {
    std::vector<std::pair<std::string, std::string>> pairs = {{"engtext.tx_", "arabtext.tx_"},
                                                              {"arabtext.tx_", "engtext.tx_"}};
    for (auto& t : kShippedTranslations) {
        std::string file = t.file;
        if (file == "engtext.tx_" || file == "arabtext.tx_") continue;
        for (const char* partner : {"engtext.tx_", "arabtext.tx_"}) {
            pairs.push_back({file, partner});
            pairs.push_back({partner, file});
        }
    }
    return pairs;
}

TEST_F(ShippedBooks, DoubleModeEveryPair) {
    for (auto& pair : EveryPair()) {
        SCOPED_TRACE(pair.first + " + " + pair.second);
        ASSERT_EQ(LoadTranslations(*SurfaceFor(pair.first.c_str(), pair.second.c_str()), pair.first.c_str(),
                                   pair.second.c_str()),
                  1);
        EXPECT_EQ(DoubleMode, 1);
        ExpectPageTableSound();
        ExpectChapterStarts();
        ExpectDoubleModeOpening(ShippedIntroductionLines(pair.first), ShippedIntroductionLines(pair.second));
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
    struct Case { const char* slot1; const char* slot2; int shownSlot; };
    std::vector<Case> cases = {
        {"engtext.tx_", nullptr, 1},        {"arabtext.tx_", nullptr, 1},       {"engtext.tx_", "fratext.tx_", 1},
        {"fratext.tx_", "engtext.tx_", 1},  {"engtext.tx_", "arabtext.tx_", 1}, {"engtext.tx_", "arabtext.tx_", 2},
        {"arabtext.tx_", "engtext.tx_", 1}};
    // The new translations alone, and on either side of the Arabic.
    for (const char* file : {"spatext.tx_", "indtext.tx_", "swetext.tx_", "turtext.tx_", "rustext.tx_"}) {
        cases.push_back({file, nullptr, 1});
        cases.push_back({file, "arabtext.tx_", 1});
        cases.push_back({"arabtext.tx_", file, 2});
    }
    for (auto& c : cases) {
        const char* shownFile = c.shownSlot == 1 ? c.slot1 : c.slot2;
        SCOPED_TRACE(std::string(c.slot1) + (c.slot2 ? std::string(" + ") + c.slot2 : "") + ", pages of " + shownFile);
        std::string plainName = std::string(shownFile, strlen(shownFile) - 1) + "t";
        std::ifstream src(std::filesystem::path(VELLORA_QTEXT_DIR) / plainName, std::ios::binary);
        ASSERT_TRUE(src) << "the generator leaves the plain text beside the compressed file";
        std::string source((std::istreambuf_iterator<char>(src)), {});
        source = source.substr(source.find("\n@", source.find("\n@") + 1) + 1);   // the body, from chapter 1 on

        ASSERT_EQ(LoadTranslations(*SurfaceFor(c.slot1, c.slot2), c.slot1, c.slot2), 1);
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
