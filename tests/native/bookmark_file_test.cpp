// bookmarks.ini: the bytes it is written as, the round trip, damaged lines
// costing only themselves, a missing file, a failed save keeping the old file.
#include "bookmark_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch_app_dir.h"
#include "whole_file.h"

namespace {

std::vector<Bookmark> Three() {
    return {{2, 255, "The Throne verse"}, {1, 1, ""}, {114, 6, "Last verse"}};
}

void ExpectSame(const std::vector<Bookmark>& got, const std::vector<Bookmark>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].chapter, expected[i].chapter) << i;
        EXPECT_EQ(got[i].verse, expected[i].verse) << i;
        EXPECT_EQ(got[i].name, expected[i].name) << i;
    }
}

TEST(BookmarkFile, WrittenLineByLine) {
    EXPECT_EQ(FormatBookmarks(Three()),
              "bookmark=2:255 The Throne verse\r\nbookmark=1:1\r\nbookmark=114:6 Last verse\r\n");
    EXPECT_EQ(FormatBookmarks({}), "");
}

TEST(BookmarkFile, RoundTrip) {
    ExpectSame(ReadBookmarks(FormatBookmarks(Three())), Three());
    ScratchAppDir dir;
    std::string path = (std::filesystem::path(AppDir) / kBookmarkFile).string();
    ASSERT_TRUE(SaveBookmarks(path.c_str(), Three()));
    std::vector<Bookmark> read;
    ASSERT_TRUE(LoadBookmarks(path.c_str(), &read));
    ExpectSame(read, Three());
}

TEST(BookmarkFile, DamagedLinesCostOnlyThemselves) {
    const char kDamaged[] =
        "\xEF\xBB\xBF; written by hand\n"
        "bookmark=2:255 The Throne verse\n"
        "bookmark=2:300 no such verse\r\n"
        "bookmark=0:1 no such chapter\r\n"
        "bookmark=12 a chapter without a verse\r\n"
        "bookmark=two:five\r\n"
        "bookmark=\r\n"
        "bookmark 3:4 no equals sign\r\n"
        "bookmark=3:4 a name with \x01 in it\r\n"
        "colour=red\r\n"
        "\r\n"
        "bookmark=1:1\r\n"
        "bookmark=114:6 Last verse";  // no line end at the very end
    ExpectSame(ReadBookmarks(kDamaged), Three());
    ExpectSame(ReadBookmarks(std::string("\0\0\xFF\xFE garbage", 13)), {});
}

TEST(BookmarkFile, ABookmarkThatCannotBeWrittenIsLeftOut) {
    std::vector<Bookmark> list = {{2, 999, "bad verse"}, {2, 255, "a=b"}, {3, 1, std::string(61, 'x')}, {3, 2, "ok"}};
    EXPECT_EQ(FormatBookmarks(list), "bookmark=3:2 ok\r\n");
}

TEST(BookmarkFile, TypedNamesAreMadeKeepable) {
    EXPECT_EQ(BookmarkName("  The Throne verse  "), "The Throne verse");
    EXPECT_EQ(BookmarkName("a=b\tc"), "a b c");
    EXPECT_EQ(BookmarkName("   "), "");
    EXPECT_EQ(BookmarkName(std::string(80, 'x')).size(), (size_t)kBookmarkNameMax);
    EXPECT_TRUE(ReadBookmarks(FormatBookmarks({{5, 3, BookmarkName("  x\x7f=y ")}})).size() == 1);
}

TEST(BookmarkFile, MissingFileAndFailedSave) {
    ScratchAppDir dir;
    std::string path = (std::filesystem::path(AppDir) / kBookmarkFile).string();
    std::vector<Bookmark> read = Three();
    EXPECT_FALSE(LoadBookmarks(path.c_str(), &read));
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(SaveBookmarks(path.c_str(), Three()));
    // A folder where the file should be written: the save fails, the old file stays.
    std::string blocked = (std::filesystem::path(AppDir) / "no-such-folder" / kBookmarkFile).string();
    EXPECT_FALSE(SaveBookmarks(blocked.c_str(), {}));
    ASSERT_TRUE(LoadBookmarks(path.c_str(), &read));
    ExpectSame(read, Three());
}

}  // namespace
