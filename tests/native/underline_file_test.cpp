// Underline files: the bytes of the format, the round trip, and every file
// that does not belong to the current layout refused without a change.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <string>
#include <vector>

#include "scratch_app_dir.h"
#include "underline_file.h"

namespace {

struct Layout {
    explicit Layout(int lines) : marks(lines) {
        for (int i = 0; i < lines; i++) marks[i] = i % 7 == 3 ? kMarkUnderlined : kMarkPlain;
        for (int t = 0; t < 2; t++)
            for (int i = 0; i < kLinePositionEntries; i++) tables[t][i] = i == 0 ? 5 : 5 + i * 19 + t - 300 * (i > 70);
    }
    std::vector<unsigned char> marks;
    LinePositionTable tables[2];
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(UnderlineFile, BytesOfTheFormat) {
    ScratchAppDir dir;
    Layout layout(3);
    layout.marks = {0, 255, 0};
    std::string path = dir.Qtext("marks.sav").string();
    ASSERT_EQ(WriteUnderlineFile(path.c_str(), layout.marks.data(), 3, layout.tables), kUnderlineFileOk);
    std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 4u + 3 + 640);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x95\x41\x00\x00", 4)) << "16789, little-endian";
    EXPECT_EQ(bytes.substr(4, 3), std::string("\x00\xFF\x00", 3));
    EXPECT_EQ(bytes.substr(7, 4), std::string("\x05\x00\x00\x00", 4)) << "left table, entry 0";
    int32_t last;
    memcpy(&last, bytes.data() + 7 + 640 - 4, 4);
    EXPECT_EQ(last, layout.tables[1][79]) << "right table, entry 79";
    EXPECT_FALSE(fs::exists(path + ".new")) << "no temporary file is left behind";
}

TEST(UnderlineFile, RoundTrip) {
    ScratchAppDir dir;
    for (int lines : {0, 1, 45742, 139999}) {
        Layout written(lines);
        std::string path = dir.Qtext("round.sav").string();
        ASSERT_EQ(WriteUnderlineFile(path.c_str(), written.marks.data(), lines, written.tables), kUnderlineFileOk);
        EXPECT_EQ((long)ReadAll(path).size(), UnderlineFileSize(lines));
        Layout read(lines);
        std::fill(read.marks.begin(), read.marks.end(), 0);
        memset(read.tables, 0, sizeof read.tables);
        ASSERT_EQ(ReadUnderlineFile(path.c_str(), read.marks.data(), lines, read.tables), kUnderlineFileOk);
        EXPECT_EQ(read.marks, written.marks);
        EXPECT_EQ(memcmp(read.tables, written.tables, sizeof read.tables), 0);
    }
}

TEST(UnderlineFile, FilesOfAnotherLayoutAreRefusedAndChangeNothing) {
    ScratchAppDir dir;
    const int lines = 500;
    Layout other(lines);
    std::string good = dir.Qtext("good.sav").string();
    ASSERT_EQ(WriteUnderlineFile(good.c_str(), other.marks.data(), lines, other.tables), kUnderlineFileOk);
    std::string bytes = ReadAll(good);
    struct Case {
        const char* name;
        std::string content;
        int result;
    } cases[] = {
        {"empty", "", kUnderlineFileBadSignature},
        {"three bytes", bytes.substr(0, 3), kUnderlineFileBadSignature},
        {"signature only", bytes.substr(0, 4), kUnderlineFileWrongSize},
        {"one byte short", bytes.substr(0, bytes.size() - 1), kUnderlineFileWrongSize},
        {"one byte long", bytes + "x", kUnderlineFileWrongSize},
        {"another line count", bytes.substr(0, 4) + std::string(lines - 1, '\xFF') + bytes.substr(4 + lines),
         kUnderlineFileWrongSize},
        {"wrong signature", "\x96" + bytes.substr(1), kUnderlineFileBadSignature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.Qtext("bad.sav").string();
        WriteAll(path, c.content);
        Layout current(lines);
        std::vector<unsigned char> before = current.marks;
        LinePositionTable tablesBefore[2];
        memcpy(tablesBefore, current.tables, sizeof tablesBefore);
        EXPECT_EQ(ReadUnderlineFile(path.c_str(), current.marks.data(), lines, current.tables), c.result);
        EXPECT_EQ(current.marks, before);
        EXPECT_EQ(memcmp(current.tables, tablesBefore, sizeof tablesBefore), 0);
    }
    Layout current(lines);
    EXPECT_EQ(ReadUnderlineFile(dir.Qtext("missing.sav").string().c_str(), current.marks.data(), lines, current.tables),
              kUnderlineFileCannotOpen);
}

TEST(UnderlineFile, AFailedSaveKeepsTheOldFile) {
    ScratchAppDir dir;
    Layout layout(100);
    std::string path = dir.Qtext("kept.sav").string();
    ASSERT_EQ(WriteUnderlineFile(path.c_str(), layout.marks.data(), 100, layout.tables), kUnderlineFileOk);
    std::string before = ReadAll(path);
    // The new file cannot be made: a folder stands where it would go.
    fs::create_directory(path + ".new");
    Layout changed(100);
    changed.marks[0] = kMarkUnderlined;
    EXPECT_NE(WriteUnderlineFile(path.c_str(), changed.marks.data(), 100, changed.tables), kUnderlineFileOk);
    EXPECT_EQ(ReadAll(path), before);
    std::string missingFolder = dir.Qtext("no-such-folder/x.sav").string();
    EXPECT_EQ(WriteUnderlineFile(missingFolder.c_str(), changed.marks.data(), 100, changed.tables),
              kUnderlineFileCannotOpen);
}

}  // namespace
