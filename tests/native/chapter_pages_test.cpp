// The page each chapter opens on and the chapter of a page, from the book's
// tables filled by hand.
#include <gtest/gtest.h>

#include <vector>

#include "book_text.h"
#include "chapter_pages.h"

namespace {

// A book whose chapter c opens on the first page given for it: each
// chapter's title line, then one verse line on each of its pages up to the
// next chapter's page.
class ChapterBook : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AllocateBookText()); }
    void TearDown() override { FreeBookText(); }
    void Lay(const std::vector<int>& openingPages, int pageCount) {
        int line = 0;
        for (int c = 0; c < kChapterCount; c++) {
            int first = openingPages[c], end = c + 1 < kChapterCount ? openingPages[c + 1] : pageCount;
            ChapterStartLine[c] = line;
            LineTag[line] = first;
            LinePage[line++] = first;
            for (int page = first; page < end; page++) {
                LineTag[line] = kLineOrdinary;
                LinePage[line++] = page;
            }
        }
        LineCount = line;
        PageCount = pageCount;
    }
    // Chapter c on pages 2 + 2c and 3 + 2c: the last on 228 and 229.
    void LayOneSpreadEach() {
        std::vector<int> pages;
        for (int c = 0; c < kChapterCount; c++) pages.push_back(2 + 2 * c);
        Lay(pages, 230);
    }
};

TEST_F(ChapterBook, EachChapterOpensOnItsTitlesPage) {
    LayOneSpreadEach();
    for (int c = 0; c < kChapterCount; c++) EXPECT_EQ(ChapterTitlePage(c), 2 + 2 * c) << c;
}

TEST_F(ChapterBook, ChaptersOutsideTheTablesHaveNoPage) {
    LayOneSpreadEach();
    for (int c : {-1, (int)kChapterCount, 1000}) EXPECT_EQ(ChapterTitlePage(c), 0) << c;
    ChapterStartLine[5] = LineCount;   // a start line the book does not hold
    EXPECT_EQ(ChapterTitlePage(5), 0);
    ChapterStartLine[5] = -1;
    EXPECT_EQ(ChapterTitlePage(5), 0);
}

TEST_F(ChapterBook, AStartLineThatIsNoTitleGivesThePageItStandsOn) {
    LayOneSpreadEach();
    ChapterStartLine[7] += 1;   // the verse line after the title, on the same page
    EXPECT_EQ(ChapterTitlePage(7), 16);
    LinePage[ChapterStartLine[7]] = 17;
    EXPECT_EQ(ChapterTitlePage(7), 17);
}

TEST_F(ChapterBook, NoTablesNoPage) {
    LayOneSpreadEach();
    FreeBookText();
    EXPECT_EQ(ChapterTitlePage(0), 0);
    EXPECT_EQ(ChapterTitlePage(113), 0);
    EXPECT_EQ(LastTextPage(), 0);
}

TEST_F(ChapterBook, TheLastTextPageIsThatOfTheLastLine) {
    LayOneSpreadEach();
    EXPECT_EQ(LastTextPage(), 229);
    PageCount = 240;  // blank spreads after the text
    EXPECT_EQ(LastTextPage(), 229);
    LineCount = 0;
    EXPECT_EQ(LastTextPage(), 0);
}

TEST_F(ChapterBook, APageBelongsToTheLastChapterOpeningOnItOrBefore) {
    LayOneSpreadEach();
    struct { int page, chapter; } cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {100, 49}, {227, 112}, {228, 113}, {229, 113}, {5000, 113},
        {-3, 0},
    };
    for (auto& c : cases) EXPECT_EQ(ChapterOfPage(c.page), c.chapter) << c.page;
}

TEST_F(ChapterBook, LongChaptersHoldAllTheirPages) {
    // The first chapter on 2 ... 49, the second on 50 ... 99, the rest a spread each.
    std::vector<int> pages = {2, 50};
    for (int c = 2; c < kChapterCount; c++) pages.push_back(100 + 2 * (c - 2));
    Lay(pages, 100 + 2 * (kChapterCount - 2));
    EXPECT_EQ(ChapterTitlePage(1), 50);
    EXPECT_EQ(ChapterTitlePage(2), 100);
    struct { int page, chapter; } cases[] = {{2, 0}, {49, 0}, {50, 1}, {98, 1}, {99, 1}, {100, 2}, {101, 2}, {102, 3}};
    for (auto& c : cases) EXPECT_EQ(ChapterOfPage(c.page), c.chapter) << c.page;
}

}  // namespace
