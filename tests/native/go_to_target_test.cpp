// The "Go to" box's text: each accepted form, and every kind of entry it
// turns down with the message the reader shows; the verse counts against
// the source the shipped texts are made from.
#include "go_to_target.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "verse_counts.h"

namespace {

struct Case {
    const char* text;
    GoToKind kind;
    int chapter, verse, page;
};

const Case kCases[] = {
    {"2:255", kGoToVerse, 2, 255, 0},
    {"2 : 255", kGoToVerse, 2, 255, 0},
    {"  2:255  ", kGoToVerse, 2, 255, 0},
    {"2.255", kGoToVerse, 2, 255, 0},
    {"1:7", kGoToVerse, 1, 7, 0},
    {"114:6", kGoToVerse, 114, 6, 0},
    {"114", kGoToChapter, 114, 1, 0},
    {"1", kGoToChapter, 1, 1, 0},
    {"p40", kGoToPage, 0, 0, 40},
    {"P 40", kGoToPage, 0, 0, 40},
    {"p 2 ", kGoToPage, 0, 0, 2},
    {"2:300", kGoToNoVerse, 2, 300, 0},
    {"2:287", kGoToNoVerse, 2, 287, 0},
    {"1:8", kGoToNoVerse, 1, 8, 0},
    {"2:0", kGoToNoVerse, 2, 0, 0},
    {"0:1", kGoToNoChapter, 0, 1, 0},
    {"115", kGoToNoChapter, 115, 0, 0},
    {"0", kGoToNoChapter, 0, 0, 0},
    {"p0", kGoToNoPage, 0, 0, 0},
    {"", kGoToNotRead, 0, 0, 0},
    {"   ", kGoToNotRead, 0, 0, 0},
    {"abc", kGoToNotRead, 0, 0, 0},
    {"2:", kGoToNotRead, 0, 0, 0},
    {":255", kGoToNotRead, 0, 0, 0},
    {"2:255:1", kGoToNotRead, 0, 0, 0},
    {"2 255", kGoToNotRead, 0, 0, 0},
    {"-2", kGoToNotRead, 0, 0, 0},
    {"p", kGoToNotRead, 0, 0, 0},
    {"p40x", kGoToNotRead, 0, 0, 0},
    {"x40", kGoToNotRead, 0, 0, 0},
    {"1234567", kGoToNotRead, 0, 0, 0},
    {"2:9999999", kGoToNotRead, 0, 0, 0},
};

TEST(GoToTarget, EveryForm) {
    for (const Case& c : kCases) {
        GoToTarget target = ParseGoToTarget(c.text);
        EXPECT_EQ(target.kind, c.kind) << '"' << c.text << '"';
        if (target.kind != c.kind) continue;
        if (c.kind == kGoToPage || c.kind == kGoToNoPage) {
            EXPECT_EQ(target.page, c.page) << c.text;
        } else if (c.kind != kGoToNotRead) {
            EXPECT_EQ(target.chapter, c.chapter) << c.text;
            EXPECT_EQ(target.verse, c.verse) << c.text;
        }
    }
    EXPECT_EQ(ParseGoToTarget(nullptr).kind, kGoToNotRead);
}

TEST(GoToTarget, MessagesSayWhatIsWrong) {
    struct Message {
        const char* text;
        const char* message;
    } const kMessages[] = {
        {"2:300", "Chapter 2 has no verse 300: its verses are 1 to 286."},
        {"0:1", "There is no chapter 0: the chapters are 1 to 114."},
        {"p0", "There is no page 0."},
        {"garbage", "Type a chapter (114), a chapter and verse (2:255) or a page (p40)."},
        {"2:255", ""},
    };
    for (const Message& m : kMessages) {
        char text[160] = "unset";
        GoToProblem(ParseGoToTarget(m.text), text, sizeof text);
        EXPECT_STREQ(text, m.message) << m.text;
    }
}

// The source's own count of each chapter's verses ("total_verses").
int SourceVerses(int chapter) {
    std::ifstream in(std::string(VELLORA_QURAN_JSON_DIR) + "/" + std::to_string(chapter) + ".json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string key = "\"total_verses\":";
    size_t at = text.find(key);
    return at == std::string::npos ? -1 : atoi(text.c_str() + at + key.size());
}

TEST(VerseCounts, AgreeWithTheSourceOfTheTexts) {
    int total = 0;
    for (int chapter = 1; chapter <= 114; chapter++) {
        EXPECT_EQ(VersesInChapter(chapter), SourceVerses(chapter)) << "chapter " << chapter;
        total += VersesInChapter(chapter);
    }
    EXPECT_EQ(total, 6236);
    EXPECT_EQ(VersesInChapter(0), 0);
    EXPECT_EQ(VersesInChapter(115), 0);
}

}  // namespace
