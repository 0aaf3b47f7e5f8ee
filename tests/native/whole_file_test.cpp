// Writing files whole: every failure of ReplaceWholeFile keeps the old file
// and leaves no new one, and every file the reader writes goes through it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "month_timetable.h"
#include "prayer_options.h"
#include "settings.h"
#include "sound_list.h"
#include "underline_file.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vellora-whole-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path.c_str(), &bytes)) << path;
        return bytes;
    }
    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(ReplaceWholeFile(path.c_str(), bytes));
    }
    fs::path dir_;
};

TEST_F(WholeFile, WritesAndReplacesWholeFiles) {
    std::string path = Path("a.cfg");
    struct Case { const char* what; std::function<void()> before; } cases[] = {
        {"no old file", [] {}},
        {"an old file", [&] { Write(path, "old bytes"); }},
        {"a new file left by a crash", [&] { Write(path + ".new", "half"); }},
    };
    for (const Case& c : cases) {
        fs::remove(path);
        c.before();
        WholeFileFailure failure = kWholeFileCannotCreate;
        EXPECT_TRUE(ReplaceWholeFile(path.c_str(), std::string("new\0bytes", 9), &failure)) << c.what;
        EXPECT_EQ(failure, kWholeFileNoFailure) << c.what;
        EXPECT_EQ(Read(path), std::string("new\0bytes", 9)) << c.what;
        EXPECT_FALSE(fs::exists(path + ".new")) << c.what;
    }
}

TEST_F(WholeFile, EachFailureKeepsTheOldFileAndLeavesNoNewOne) {
    std::string path = Path("kept.sav");
    struct Case {
        const char* what;
        std::string target;
        std::function<void(const std::string&)> fault;
        WholeFileFailure failure;
    } cases[] = {
        {"the folder is missing", Path("missing/x.sav"), [](const std::string&) {}, kWholeFileCannotCreate},
        {"a folder stands where the new file goes", path,
         [](const std::string& p) { fs::create_directory(p + ".new"); }, kWholeFileCannotCreate},
        // The new file's bytes go to a device that is always full.
        {"the disk is full", path, [](const std::string& p) { fs::create_symlink("/dev/full", p + ".new"); },
         kWholeFileWriteFailed},
        {"the target cannot be replaced", Path("folder"),
         [](const std::string& p) { fs::create_directories(p + "/inside"); }, kWholeFileNotReplaced},
    };
    for (const Case& c : cases) {
        fs::remove_all(c.target + ".new");
        bool isFile = c.target == path;
        if (isFile) Write(path, "old bytes");
        c.fault(c.target);
        bool faultLeftFolder = fs::is_directory(c.target + ".new");
        WholeFileFailure failure = kWholeFileNoFailure;
        EXPECT_FALSE(ReplaceWholeFile(c.target.c_str(), std::string(100000, 'n'), &failure)) << c.what;
        EXPECT_EQ(failure, c.failure) << c.what;
        if (isFile) {
            EXPECT_EQ(Read(path), "old bytes") << c.what;
        }
        if (c.failure == kWholeFileNotReplaced) {
            EXPECT_TRUE(fs::is_directory(c.target + "/inside")) << c.what;
        }
        // Only a new file it made itself is removed; a folder there stays.
        EXPECT_EQ(fs::exists(fs::symlink_status(c.target + ".new")), faultLeftFolder) << c.what;
    }
}

// Every file the reader saves keeps its old bytes when the disk is full.
TEST_F(WholeFile, TheReadersSavesKeepTheOldFileOnAFullDisk) {
    LinePositionTable tables[2] = {};
    unsigned char marks[3] = {0, 255, 0};
    struct Case { const char* name; std::function<bool(const char*)> save; } cases[] = {
        {"vellora.cfg", [](const char* p) { SetShippedSettings(); return WriteSettingsFile(p) == 1; }},
        {"list.qsd", [](const char* p) { SetShippedSoundList(); return WriteSoundListFile(p) == 1; }},
        {"marks.sav", [&](const char* p) { return WriteUnderlineFile(p, marks, 3, tables) == kUnderlineFileOk; }},
        {"PrayingTimes.txt", [](const char* p) { return WriteMonthTimetable(p, 1, 15.59, 45.49, 2024, 3) == 1; }},
        {"prayers.ini", [](const char* p) {
             PrayerOptions options = DefaultPrayerOptions(1);
             options.zoneKey = "W. Central Africa Standard Time";
             return SavePrayerOptions(p, options);
         }},
    };
    for (const Case& c : cases) {
        std::string path = Path(c.name);
        ASSERT_TRUE(c.save(path.c_str())) << c.name;
        std::string saved = Read(path);
        EXPECT_GT(saved.size(), 100u) << c.name;
        fs::create_symlink("/dev/full", path + ".new");
        EXPECT_FALSE(c.save(path.c_str())) << c.name;
        EXPECT_EQ(Read(path), saved) << c.name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".new"))) << c.name;
    }
}

}  // namespace
