// Timetables by a chosen method in a zone that may keep daylight saving: the
// classic request gives the old bytes, the others name how they were reckoned,
// and each day's times follow the clock in effect at their moment.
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

#include "method_reference.h"
#include "month_timetable.h"

#include "crlf_lines.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const int kHeaderLines = 5;
const int kTimesPerDay = 6;
const int kDayLineLength = 14 + 6 * 10;

std::vector<std::string> Lines(const std::string& text) { return CrLfLines(text); }

ZoneRules Zone(int bias, ZoneTransition standardStart, ZoneTransition daylightStart) {
    ZoneRules zone = {bias, 0, -60, standardStart, daylightStart};
    return zone;
}
const ZoneRules kEasternUs = Zone(300, {0, 11, 0, 1, 2, 0}, {0, 3, 0, 2, 2, 0});
const ZoneRules kEasternAustralia = Zone(-600, {0, 4, 0, 1, 3, 0}, {0, 10, 0, 1, 2, 0});
const ZoneRules kWestEurope = Zone(-60, {0, 10, 0, 5, 3, 0}, {0, 3, 0, 5, 2, 0});

TimetableRequest Request(double latitude, double longitude, ZoneRules zone, int method, int asrSchool = kAsrShafii,
                         int rule = kHighLatitudeAngleBased, std::string zoneName = "") {
    TimetableRequest request;
    request.latitudeDegrees = latitude;
    request.longitudeDegrees = longitude;
    request.zone = zone;
    request.zoneName = zoneName;
    request.method = method;
    request.asrSchool = asrSchool;
    request.highLatitudeRule = rule;
    return request;
}

TEST(MethodTimetable, DefaultRequestIsTheDefaultPlaceOfTheOldTimetable) {
    EXPECT_EQ(BuildMonthTimetable(TimetableRequest(), 2000, 1), BuildMonthTimetable(1, 15.59, 45.49, 2000, 1));
}

TEST(MethodTimetable, ClassicWithAWholeHourOffsetGivesTheOldBytes) {
    struct {
        double latitude, longitude;
        int zoneHours;
    } places[] = {{45.49, 15.59, 1}, {21.42, 39.83, 3},  {40.71, -74.01, -5}, {51.51, -0.13, 0},
                  {59.91, 10.75, 1}, {69.65, 18.96, 1},  {-6.21, 106.85, 7},  {-33.87, 151.21, 10},
                  {30.04, 31.24, 2}, {24.86, 67.00, 5},  {35.68, 139.69, 9},  {-70.0, 15.59, 1},
                  {47.9, 15.59, 1},  {64.15, -21.94, 0}, {-54.8, -68.3, -3},  {10.0, 170.0, -12}};
    int months = 0;
    for (auto& p : places)
        for (int year : {2024, 2025})
            for (int month = 1; month <= 12; month++) {
                TimetableRequest request =
                    Request(p.latitude, p.longitude, FixedOffsetZone(p.zoneHours * 60), kMethodClassic, kAsrShafii,
                            month % kHighLatitudeRuleCount);  // the rule has no say in the classic method
                ASSERT_EQ(BuildMonthTimetable(request, year, month),
                          BuildMonthTimetable(p.zoneHours, p.longitude, p.latitude, year, month))
                    << p.latitude << " " << p.longitude << " " << year << "-" << month;
                months++;
            }
    EXPECT_EQ(months, 16 * 24);
}

TEST(MethodTimetable, OtherRequestsNameHowTheyWereReckoned) {
    const std::string classic = "Method: Classic (dawn 19, Isha 1.5 hours after sunset)";
    const std::string shafii = "Asr: Shafi'i, Maliki, Hanbali (shadow 1)";
    const std::string classicRule = "High latitudes: the classic rule (the sun of latitude 45)";
    ZoneRules india = FixedOffsetZone(330);
    struct {
        const char* name;
        TimetableRequest request;
        std::vector<std::string> lines;
    } cases[] = {
        {"classic at +5:30",
         Request(28.61, 77.21, india, kMethodClassic),
         {"Time zone: UTC+05:30", classic, shafii, classicRule}},
        {"classic Hanafi at a whole hour",
         Request(45.49, 15.59, FixedOffsetZone(60), kMethodClassic, kAsrHanafi),
         {"Time zone: UTC+01:00", classic, "Asr: Hanafi (shadow 2)", classicRule}},
        {"a zone from the system's list",
         Request(28.61, 77.21, india, kMethodKarachi, kAsrHanafi, kHighLatitudeSeventhOfNight,
                 "(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi"),
         {"Time zone: (UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi",
          "Method: University of Islamic Sciences, Karachi (18 / 18)", "Asr: Hanafi (shadow 2)",
          "High latitudes: One-seventh of the night"}},
        {"Nepal",
         Request(27.72, 85.32, FixedOffsetZone(345), kMethodMuslimWorldLeague),
         {"Time zone: UTC+05:45", "Method: Muslim World League (18 / 17)", shafii,
          "High latitudes: Angle-based (angle / 60 of the night)"}},
        {"west of Greenwich with daylight saving",
         Request(40.71, -74.01, kEasternUs, kMethodIsna, kAsrShafii, kHighLatitudeMiddleOfNight),
         {"Time zone: UTC-05:00, daylight saving UTC-04:00", "Method: Islamic Society of North America (15 / 15)",
          shafii, "High latitudes: Middle of the night"}},
        {"Newfoundland",
         Request(47.56, -52.71, FixedOffsetZone(-210), kMethodEgypt),
         {"Time zone: UTC-03:30", "Method: Egyptian General Authority of Survey (19.5 / 17.5)", shafii,
          "High latitudes: Angle-based (angle / 60 of the night)"}},
        {"Greenwich, Umm al-Qura",
         Request(51.51, -0.13, FixedOffsetZone(0), kMethodUmmAlQura),
         {"Time zone: UTC+00:00", "Method: Umm al-Qura, Makkah (18.5 / 90 minutes, 120 in Ramadan)", shafii,
          "High latitudes: Angle-based (angle / 60 of the night)"}},
        {"Tehran",
         Request(35.69, 51.39, FixedOffsetZone(210), kMethodTehran),
         {"Time zone: UTC+03:30", "Method: Institute of Geophysics, University of Tehran (17.7 / 14, Maghrib 4.5)",
          shafii, "High latitudes: Angle-based (angle / 60 of the night)"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = Lines(BuildMonthTimetable(c.request, 2024, 2));
        ASSERT_EQ(lines.size(), kHeaderLines + c.lines.size() + 29);
        EXPECT_EQ(lines[0], std::string(15, ' ') + "Praying times for a month: February  2024");
        for (size_t i = 0; i < c.lines.size(); i++) EXPECT_EQ(lines[1 + i], c.lines[i]);
        // Then the column heads of the old timetable, unchanged.
        std::vector<std::string> old = Lines(BuildMonthTimetable(1, 15.59, 45.49, 2024, 2));
        for (int i = 1; i < kHeaderLines; i++) EXPECT_EQ(lines[c.lines.size() + i], old[i]);
        for (size_t i = kHeaderLines + c.lines.size(); i < lines.size(); i++) {
            ASSERT_EQ(lines[i].size(), (size_t)kDayLineLength) << lines[i];
            EXPECT_EQ(lines[i].substr(0, 14), old[i - c.lines.size()].substr(0, 14)) << "day and weekday";
        }
    }
}

// The six printed times of a day in hours; NaN for "--:--".
std::vector<double> PrintedTimes(const std::string& line) {
    std::vector<double> times;
    for (int i = 0; i < kTimesPerDay; i++) {
        std::string field = line.substr(14 + 10 * i, 5);
        EXPECT_EQ(line.substr(19 + 10 * i, 5), "     ");
        if (field == "--:--") {
            times.push_back(NAN);
            continue;
        }
        EXPECT_TRUE(isdigit((unsigned char)field[0]) && field[2] == ':') << field;
        times.push_back(atoi(field.substr(0, 2).c_str()) + atoi(field.substr(3, 2).c_str()) / 60.0);
    }
    return times;
}

std::vector<std::string> DayLines(const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    std::vector<std::string> days;
    for (const std::string& line : lines)
        if (line.size() == (size_t)kDayLineLength && isdigit((unsigned char)line[1])) days.push_back(line);
    return days;
}

TEST(MethodTimetable, DaysFollowTheClockAcrossEachChange) {
    // The change as the test knows it: from the day and minute of standard time, one hour forward or back.
    struct {
        const char* name;
        double latitude, longitude;
        ZoneRules zone;
        int method, year, month;
        int changeDay, changeMinute;  // in standard time
        double shiftAfter;            // hours added to standard time after the change
        double shiftBefore;
    } cases[] = {
        {"New York, second Sunday of March", 40.7128, -74.0060, kEasternUs, kMethodIsna, 2024, 3, 10, 120, 1, 0},
        {"Sydney, first Sunday of April", -33.8688, 151.2093, kEasternAustralia, kMethodMuslimWorldLeague, 2024, 4, 7,
         120, 0, 1},
        {"London, last Sunday of October", 51.5074, -0.1278, Zone(0, {0, 10, 0, 5, 2, 0}, {0, 3, 0, 5, 1, 0}),
         kMethodEgypt, 2024, 10, 27, 60, 0, 1},
        // A change in the middle of the day: the morning keeps the old clock.
        {"a change at 13:00", 40.7128, -74.0060, Zone(300, {0, 11, 0, 1, 2, 0}, {0, 3, 0, 2, 13, 0}), kMethodKarachi,
         2024, 3, 10, 13 * 60, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const reference::PublishedMethod* method = nullptr;
        for (const auto& m : reference::kPublished)
            if (m.method == c.method) method = &m;
        ASSERT_NE(method, nullptr);
        double standardHours = -(c.zone.biasMinutes + c.zone.standardBias) / 60.0;
        std::vector<std::string> days =
            DayLines(BuildMonthTimetable(Request(c.latitude, c.longitude, c.zone, c.method), c.year, c.month));
        ASSERT_GE(days.size(), 28u);
        int shiftedTimes = 0, keptTimes = 0;
        for (int day = 1; day <= (int)days.size(); day++) {
            SCOPED_TRACE(days[day - 1]);
            std::vector<double> printed = PrintedTimes(days[day - 1]);
            reference::MethodTimes r =
                reference::TimesByMethod(*method, 1.0, kHighLatitudeAngleBased, c.latitude, c.longitude, standardHours,
                                         c.year, c.month, day, false);
            const double want[6] = {r.times.fajr, r.times.sunrise, r.times.zuhr,
                                    r.times.asr,  r.times.maghrib, r.times.isha};
            for (int i = 0; i < kTimesPerDay; i++) {
                bool after = day > c.changeDay || (day == c.changeDay && want[i] * 60 >= c.changeMinute);
                double clock = want[i] + (after ? c.shiftAfter : c.shiftBefore);
                (clock == want[i] ? keptTimes : shiftedTimes)++;
                // Printed to the nearest minute: within a minute of the reference.
                EXPECT_NEAR(printed[i], clock, 1.0 / 60.0 + 1e-9) << i;
            }
        }
        EXPECT_GT(shiftedTimes, 20);
        EXPECT_GT(keptTimes, 20);
    }
}

TEST(MethodTimetable, AChangeAtMiddayShiftsOnlyTheAfternoon) {
    ZoneRules zone = Zone(300, {0, 11, 0, 1, 2, 0}, {0, 3, 0, 2, 13, 0});
    std::vector<std::string> days = DayLines(BuildMonthTimetable(Request(40.71, -74.01, zone, kMethodIsna), 2024, 3));
    std::vector<double> before = PrintedTimes(days[8]), change = PrintedTimes(days[9]), after = PrintedTimes(days[10]);
    // Dawn, sunrise and noon (12:0x) keep standard time; Asr, Maghrib and Isha move an hour.
    for (int i = 0; i < 3; i++) EXPECT_NEAR(change[i] - before[i], 0.0, 3.0 / 60.0) << i;
    for (int i = 3; i < 6; i++) EXPECT_NEAR(change[i] - before[i], 1.0, 3.0 / 60.0) << i;
    for (int i = 0; i < 6; i++) EXPECT_NEAR(after[i] - before[i], 1.0, 4.0 / 60.0) << i;
}

TEST(MethodTimetable, MidnightSunPrintsDashesForWhatCannotBeComputed) {
    for (int method = kMethodMuslimWorldLeague; method < kPrayerMethodCount; method++)
        for (int rule = 0; rule < kHighLatitudeRuleCount; rule++) {
            SCOPED_TRACE(testing::Message() << PrayerMethodNames[method] << ", " << HighLatitudeRuleNames[rule]);
            std::vector<std::string> days = DayLines(
                BuildMonthTimetable(Request(69.6492, 18.9553, kWestEurope, method, kAsrShafii, rule), 2024, 6));
            ASSERT_EQ(days.size(), 30u);
            const std::string& midsummer = days[20];
            SCOPED_TRACE(midsummer);
            EXPECT_EQ(midsummer.substr(14, 10), "--:--     ");  // dawn
            EXPECT_EQ(midsummer.substr(24, 10), "--:--     ");  // sunrise
            EXPECT_EQ(midsummer.substr(34, 3), "12:");          // noon, in summer time
            EXPECT_NE(midsummer.substr(44, 5), "--:--");        // Asr
            EXPECT_EQ(midsummer.substr(54, 10), "--:--     ");  // sunset
            EXPECT_EQ(midsummer.substr(64, 10), "--:--     ");  // Isha
        }
}

TEST(MethodTimetable, DelhiNoonInAprilWithFiveAndAHalfHours) {
    for (int method = 0; method < kPrayerMethodCount; method++) {
        std::vector<std::string> days =
            DayLines(BuildMonthTimetable(Request(28.6139, 77.2090, FixedOffsetZone(330), method), 2024, 4));
        ASSERT_EQ(days.size(), 30u);
        // About 12:21 in mid-April; the classic method adds its 59 seconds and cuts the minutes.
        EXPECT_NEAR(PrintedTimes(days[14])[2], 12.0 + 20.0 / 60.0, 2.5 / 60.0) << PrayerMethodNames[method];
    }
}

TEST(MethodTimetable, FractionalZonesAreNotCutToWholeHours) {
    struct {
        double latitude, longitude;
        int minutesEast;
    } places[] = {{28.6139, 77.2090, 330}, {27.7172, 85.3240, 345}, {35.6892, 51.3890, 210}, {47.56, -52.71, -210}};
    for (auto& p : places) {
        std::vector<std::string> days = DayLines(BuildMonthTimetable(
            Request(p.latitude, p.longitude, FixedOffsetZone(p.minutesEast), kMethodClassic), 2024, 6));
        PrayerSettings settings = ClassicPrayerSettings({p.latitude, p.longitude, p.minutesEast / 60.0}, kAsrShafii);
        PrayerTimes t;
        ComputePrayerTimes(2024, 6, 1, settings, &t);
        char noon[kClockTimeSize];
        FormatClockTime(t.zuhr, noon, sizeof noon);
        EXPECT_EQ(days[0].substr(34, 5), noon) << p.minutesEast;
        EXPECT_NEAR(PrintedTimes(days[0])[2], 12.0 - p.longitude / 15.0 + p.minutesEast / 60.0, 0.25);
    }
}

TEST(MethodTimetable, InvalidMonthGivesNothing) {
    EXPECT_EQ(BuildMonthTimetable(Request(28.61, 77.21, FixedOffsetZone(330), kMethodTehran), 2024, 0), "");
    EXPECT_EQ(BuildMonthTimetable(Request(28.61, 77.21, FixedOffsetZone(330), kMethodTehran), 2024, 13), "");
}

TEST(MethodTimetable, WritesTheBuiltBytesOrNothing) {
    ScratchFolder folder("method_timetable_");
    fs::path file = folder.path() / "PrayingTimes.txt";
    TimetableRequest request = Request(-33.87, 151.21, kEasternAustralia, kMethodUmmAlQura, kAsrHanafi);
    ASSERT_EQ(WriteMonthTimetable(file.string().c_str(), request, 2024, 4), 1);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), BuildMonthTimetable(request, 2024, 4));

    fs::path missing = folder.path() / "no such folder" / "PrayingTimes.txt";
    EXPECT_EQ(WriteMonthTimetable(missing.string().c_str(), request, 2024, 4), 0);
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

}  // namespace
