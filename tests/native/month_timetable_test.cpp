// The monthly timetable: clock-time text, the exact file bytes and writing
// them to disk.
#include "month_timetable.h"

#include <ctype.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "crlf_lines.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Clock(double hours) {
    char text[kClockTimeSize];
    FormatClockTime(hours, text, sizeof text);
    return text;
}

TEST(FormatClockTime, TruncatesMinutesAndKeepsOddHours) {
    struct {
        double hours;
        const char* text;
    } cases[] = {{5.75641, "05:45"},   {24.25, "24:15"},       {-0.5, "00:30"},        {0.0, "00:00"},
                 {7.25, "07:15"},      {7.25 - 1e-9, "07:14"}, {7.25 + 1e-9, "07:15"}, {12.0 - 1e-9, "11:59"},
                 {23.999999, "23:59"}, {26.891169, "26:53"},   {-1.5, "-1:30"},        {9.0, "09:00"},
                 {NAN, "--:--"},       {-NAN, "--:--"},        {INFINITY, "--:--"}};
    for (auto& c : cases) EXPECT_EQ(Clock(c.hours), c.text) << c.hours;
}

TEST(FormatClockTime, NeverOverrunsASmallBuffer) {
    char text[4] = {'x', 'x', 'x', 'x'};
    FormatClockTime(13.5, text, 3);
    EXPECT_STREQ(text, "13");
    EXPECT_EQ(text[3], 'x');
}

std::vector<std::string> Lines(const std::string& text) { return CrLfLines(text); }

// The marks before ASr and ISHaa' are grave accents (0x60).
static_assert('`' == 0x60, "grave accent");
const std::string kHeaderJanuary2000 =
    "               Praying times for a month: January  2000\r\n"
    "-------------------------------------------------------------------------\r\n"
    "              Fajr     SHorwwQ    DHuhr     `ASr      MaGHrib  `ISHaa'\r\n"
    "Date Day      Dawn     Sunrise    Noon    Afternoon   Sunset   Evening\r\n"
    "-------------------------------------------------------------------------\r\n";

TEST(MonthTimetable, January2000AtTheDefaultPlace) {
    std::string text = BuildMonthTimetable(1, 15.59, 45.49, 2000, 1);
    ASSERT_EQ(text.compare(0, kHeaderJanuary2000.size(), kHeaderJanuary2000), 0) << text.substr(0, 400);
    std::string days = text.substr(kHeaderJanuary2000.size());
    const std::string first = " 1   Sat      05:45     07:37     12:01     14:06     16:24     17:54     \r\n";
    const std::string second = " 2   Sun      05:45     07:37     12:02     14:07     16:25     17:55     \r\n";
    EXPECT_EQ(days.substr(0, first.size()), first);
    EXPECT_EQ(days.substr(first.size(), second.size()), second);
    EXPECT_EQ(Lines(text).size(), 5u + 31u);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST(MonthTimetable, RulerLinesAreSeventyThreeHyphens) {
    std::vector<std::string> lines = Lines(BuildMonthTimetable(1, 15.59, 45.49, 2000, 1));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], std::string(73, '-'));
    EXPECT_EQ(lines[4], std::string(73, '-'));
}

// Every day line: day, weekday, six "hh:mm" each followed by five spaces.
void ExpectDayLines(const std::string& text, int year, int month, int days, int firstWeekday) {
    static const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 5u + days);
    EXPECT_EQ(lines[0],
              std::string(15, ' ') + "Praying times for a month: " + kMonths[month - 1] + "  " + std::to_string(year));
    for (int day = 1; day <= days; day++) {
        const std::string& line = lines[4 + day];
        SCOPED_TRACE(line);
        char prefix[32];
        snprintf(prefix, sizeof prefix, "%2d   %s      ", day, kWeekdays[(firstWeekday + day - 1) % 7]);
        ASSERT_EQ(line.size(), 14u + 6u * 10u);
        EXPECT_EQ(line.compare(0, 14, prefix), 0);
        for (int i = 0; i < 6; i++) {
            std::string field = line.substr(14 + 10 * i, 10);
            EXPECT_EQ(field.substr(5), "     ");
            bool clock = isdigit((unsigned char)field[0]) && isdigit((unsigned char)field[1]) && field[2] == ':' &&
                         isdigit((unsigned char)field[3]) && isdigit((unsigned char)field[4]);
            EXPECT_TRUE(clock || field.substr(0, 5) == "--:--") << field;
        }
    }
}

TEST(MonthTimetable, OneLinePerDayOfTheMonth) {
    struct {
        int year, month, days, firstWeekday;
    } cases[] = {{2000, 2, 29, 2},  {2001, 2, 28, 4}, {2000, 4, 30, 6},
                 {2000, 12, 31, 5}, {2024, 2, 29, 4}, {1900, 2, 28, 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        ExpectDayLines(BuildMonthTimetable(1, 15.59, 45.49, c.year, c.month), c.year, c.month, c.days, c.firstWeekday);
    }
}

TEST(MonthTimetable, PolarMonthsPrintOnlyClockTimes) {
    struct {
        double latitude;
        int month, firstWeekday;
    } cases[] = {{70, 6, 4}, {70, 12, 5}, {-70, 6, 4}, {60, 6, 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.month);
        std::string text = BuildMonthTimetable(1, 15.59, c.latitude, 2000, c.month);
        ExpectDayLines(text, 2000, c.month, c.month == 6 ? 30 : 31, c.firstWeekday);
        EXPECT_EQ(text.find("--:--"), std::string::npos);
        EXPECT_EQ(text.find("nan"), std::string::npos);
    }
}

TEST(MonthTimetable, NaNDawnPrintsDashes) {
    std::string text = BuildMonthTimetable(1, 15.59, 47.9, 2000, 6);
    ExpectDayLines(text, 2000, 6, 30, 4);
    std::vector<std::string> lines = Lines(text);
    const std::string& midsummer = lines[4 + 21];
    EXPECT_EQ(midsummer.substr(14, 10), "--:--     ");
    // Only the dawn column is affected.
    EXPECT_EQ(midsummer.find("--:--", 15), std::string::npos);
    EXPECT_NE(lines[5].substr(14, 5), "--:--");  // 1 June still has a dawn
}

TEST(MonthTimetable, InvalidMonthGivesNothing) {
    EXPECT_EQ(BuildMonthTimetable(1, 15.59, 45.49, 2000, 0), "");
    EXPECT_EQ(BuildMonthTimetable(1, 15.59, 45.49, 2000, 13), "");
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WriteMonthTimetable, WritesExactlyTheBuiltBytes) {
    ScratchFolder folder("timetable_test_");
    fs::path file = folder.path() / "PrayingTimes.txt";
    ASSERT_EQ(WriteMonthTimetable(file.string().c_str(), 1, 15.59, 45.49, 2000, 1), 1);
    EXPECT_EQ(ReadBytes(file), BuildMonthTimetable(1, 15.59, 45.49, 2000, 1));

    // A shorter month replaces the longer file completely.
    ASSERT_EQ(WriteMonthTimetable(file.string().c_str(), -5, -74.0, 40.0, 2001, 2), 1);
    EXPECT_EQ(ReadBytes(file), BuildMonthTimetable(-5, -74.0, 40.0, 2001, 2));
}

TEST(WriteMonthTimetable, MissingFolderFailsAndLeavesNothing) {
    ScratchFolder folder("timetable_test_");
    fs::path missing = folder.path() / "no such folder";
    fs::path file = missing / "PrayingTimes.txt";
    EXPECT_EQ(WriteMonthTimetable(file.string().c_str(), 1, 15.59, 45.49, 2000, 1), 0);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
