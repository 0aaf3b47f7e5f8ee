// Hijri and Gregorian dates: the month-length table, conversions both ways,
// weekdays, Gregorian month lengths and the name tables.
#include "hijri_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "prayer_times.h"

namespace {

struct Hijri {
    int year, month, day, weekday;
};

Hijri ToHijri(int y, int m, int d) {
    Hijri h = {-1, -1, -1, -1};
    GregorianToHijri(y, m, d, &h.year, &h.month, &h.day, &h.weekday);
    return h;
}

struct Gregorian {
    int year, month, day;
};

Gregorian FromJulian(double j) {
    Gregorian g = {-1, -1, -1};
    JulianToGregorian(j, &g.year, &g.month, &g.day);
    return g;
}

TEST(HijriCalendar, KnownDatesConvertBothWays) {
    struct {
        int y, m, d;
        Hijri h;
    } cases[] = {{2000, 4, 6, {1421, 1, 1, 4}},  {2000, 4, 5, {1420, 12, 30, 3}}, {2007, 9, 13, {1428, 9, 1, 4}},
                 {2014, 6, 28, {1435, 9, 1, 6}}, {2024, 7, 7, {1446, 1, 1, 0}},   {1999, 5, 16, {1420, 2, 1, 0}},
                 {1999, 4, 17, {1420, 1, 1, 6}}, {2028, 5, 25, {1450, 1, 1, 4}}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        Hijri h = ToHijri(c.y, c.m, c.d);
        EXPECT_EQ(h.year, c.h.year);
        EXPECT_EQ(h.month, c.h.month);
        EXPECT_EQ(h.day, c.h.day);
        EXPECT_EQ(h.weekday, c.h.weekday);
        Gregorian g = FromJulian(HijriToJulian(c.h.year, c.h.month, c.h.day));
        EXPECT_EQ(g.year, c.y);
        EXPECT_EQ(g.month, c.m);
        EXPECT_EQ(g.day, c.d);
    }
}

TEST(HijriCalendar, ConsecutiveDaysWithoutGapsOrRepeats) {
    Hijri previous = ToHijri(1999, 5, 16);
    int days = 0;
    for (double j = JulianDay(1999, 5, 17);; j += 1.0) {
        Gregorian g = FromJulian(j);
        if (g.year == 2028 && g.month == 2) break;
        Hijri h = ToHijri(g.year, g.month, g.day);
        Hijri expected = {previous.year, previous.month, previous.day + 1, (previous.weekday + 1) % 7};
        if (expected.day > HijriMonthLength(previous.year, previous.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                expected.year++;
            }
        }
        ASSERT_TRUE(h.year == expected.year && h.month == expected.month && h.day == expected.day &&
                    h.weekday == expected.weekday)
            << g.year << "-" << g.month << "-" << g.day << " gave " << h.year << "/" << h.month << "/" << h.day
            << " after " << previous.year << "/" << previous.month << "/" << previous.day;
        ASSERT_EQ(HijriToJulian(h.year, h.month, h.day), j + 0.5);
        previous = h;
        days++;
    }
    EXPECT_GT(days, 10400);
}

TEST(HijriCalendar, FirstDaysOfTheYears) {
    struct {
        int hy;
        Gregorian g;
    } cases[] = {{1420, {1999, 4, 17}}, {1430, {2008, 12, 29}}, {1440, {2018, 9, 11}}, {1450, {2028, 5, 25}}};
    for (auto& c : cases) {
        Gregorian g = FromJulian(HijriToJulian(c.hy, 1, 1));
        EXPECT_EQ(g.year, c.g.year) << c.hy;
        EXPECT_EQ(g.month, c.g.month) << c.hy;
        EXPECT_EQ(g.day, c.g.day) << c.hy;
    }
    for (int hy = kFirstHijriTableYear; hy <= kLastHijriTableYear; hy++) {
        double j = HijriToJulian(hy, 1, 1);
        Gregorian g = FromJulian(j);
        Hijri h = ToHijri(g.year, g.month, g.day);
        EXPECT_EQ(h.year, hy);
        EXPECT_EQ(h.month, 1) << hy;
        EXPECT_EQ(h.day, 1) << hy;
        EXPECT_EQ(h.weekday, WeekdayOfJulian(j)) << hy;
    }
}

TEST(HijriCalendar, TableGivesTheListedYearLengthsAndCorrections) {
    const int longYears[] = {1420, 1425, 1426, 1428, 1433, 1435, 1439, 1441, 1443, 1447, 1448};
    for (int hy = kFirstHijriTableYear; hy <= kLastHijriTableYear; hy++) {
        int k = HijriYearTable[hy - kFirstHijriTableYear] / 4096;
        EXPECT_TRUE(k == 3 || k == 4) << hy;
        int total = 0;
        for (int hm = 1; hm <= 12; hm++) total += HijriMonthLength(hy, hm);
        bool isLong = false;
        for (int y : longYears) isLong = isLong || y == hy;
        EXPECT_EQ(total, isLong ? 355 : 354) << hy;
        if (hy < kLastHijriTableYear) {
            EXPECT_EQ(HijriToJulian(hy + 1, 1, 1) - HijriToJulian(hy, 1, 1), total) << hy;
        }
    }
    // 1420 in full, 1450's last month short.
    const int months1420[12] = {29, 30, 29, 29, 30, 29, 30, 30, 30, 30, 29, 30};
    for (int hm = 1; hm <= 12; hm++) EXPECT_EQ(HijriMonthLength(1420, hm), months1420[hm - 1]) << hm;
    EXPECT_EQ(HijriMonthLength(1450, 12), 29);
}

TEST(HijriCalendar, MonthLengthIsZeroOutsideTheTable) {
    const int cases[][2] = {{1419, 1}, {1451, 1}, {1300, 6}, {1420, 0}, {1420, 13}};
    for (auto& c : cases) EXPECT_EQ(HijriMonthLength(c[0], c[1]), 0) << c[0] << "/" << c[1];
}

TEST(HijriCalendar, DatesOutsideTheTableStillConvert) {
    struct {
        int y, m, d;
    } cases[] = {{1900, 1, 1}, {1990, 6, 15}, {1999, 4, 16},  {2029, 5, 14},
                 {2029, 6, 1}, {2100, 2, 28}, {2500, 12, 31}, {1583, 1, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        Hijri h = ToHijri(c.y, c.m, c.d);
        EXPECT_GE(h.month, 1);
        EXPECT_LE(h.month, 12);
        EXPECT_GE(h.day, 1);
        EXPECT_LE(h.day, 30);
        EXPECT_EQ(h.weekday, WeekdayOfJulian(JulianDay(c.y, c.m, c.d)));
    }
    // The day before the table starts reads as the end of the previous year.
    Hijri eve = ToHijri(1999, 4, 16);
    EXPECT_EQ(eve.year, 1419);
    EXPECT_EQ(eve.month, 12);
    EXPECT_EQ(ToHijri(1990, 6, 15).year, 1410);
    EXPECT_EQ(ToHijri(2100, 2, 28).year, 1523);
}

TEST(JulianToGregorian, InvertsJulianDay) {
    struct {
        int y, m, d;
    } cases[] = {{2000, 1, 1},   {2000, 2, 29}, {2000, 3, 1}, {1900, 2, 28}, {1900, 3, 1},
                 {1999, 12, 31}, {2024, 7, 7},  {2100, 3, 1}, {1600, 2, 29}, {2038, 1, 19}};
    for (auto& c : cases) {
        for (double offset : {0.0, 0.5}) {
            Gregorian g = FromJulian(JulianDay(c.y, c.m, c.d + offset));
            EXPECT_EQ(g.year, c.y) << offset;
            EXPECT_EQ(g.month, c.m) << offset;
            EXPECT_EQ(g.day, c.d) << offset;
        }
    }
}

TEST(Weekdays, DayNumbersAndMidnightValuesAgree) {
    struct {
        int y, m, d, weekday;
    } cases[] = {{2000, 1, 1, 6},  {2000, 4, 6, 4},  {2024, 7, 7, 0},
                 {2001, 9, 11, 2}, {1969, 7, 20, 0}, {2024, 2, 29, 4}};
    for (auto& c : cases) {
        double midnight = JulianDay(c.y, c.m, c.d);
        EXPECT_EQ(WeekdayOfJulian(midnight), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(WeekdayOfJulian(midnight + 0.5), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(std::string(WeekdayAbbreviations[c.weekday]).size(), 3u);
    }
}

TEST(GregorianMonths, LeapFebruaryAndYearLengths) {
    struct {
        int year, february, total;
    } cases[] = {{2000, 29, 366}, {2001, 28, 365}, {1900, 28, 365}, {2024, 29, 366}, {2100, 28, 365}, {2400, 29, 366}};
    for (auto& c : cases) {
        EXPECT_EQ(GregorianMonthLength(c.year, 2), c.february) << c.year;
        int total = 0;
        for (int m = 1; m <= 12; m++) total += GregorianMonthLength(c.year, m);
        EXPECT_EQ(total, c.total) << c.year;
        EXPECT_EQ(IsGregorianLeapYear(c.year), c.total == 366 ? 1 : 0) << c.year;
    }
    EXPECT_EQ(GregorianMonthLength(2000, 0), 0);
    EXPECT_EQ(GregorianMonthLength(2000, 13), 0);
}

TEST(GregorianMonths, FirstWeekdaysFollowFromTheMonthLengths) {
    for (int year : {2000, 2001, 2023, 2024}) {
        for (int m = 1; m < 12; m++) {
            int next = (WeekdayOfGregorianMonthStart(year, m) + GregorianMonthLength(year, m)) % 7;
            EXPECT_EQ(WeekdayOfGregorianMonthStart(year, m + 1), next) << year << "-" << m;
        }
    }
    struct {
        int year, month, weekday;
    } cases[] = {{2000, 1, 6}, {2000, 3, 3}, {2001, 3, 4}, {2024, 1, 1}, {2024, 3, 5}};
    for (auto& c : cases)
        EXPECT_EQ(WeekdayOfGregorianMonthStart(c.year, c.month), c.weekday) << c.year << "-" << c.month;
}

TEST(NameTables, ExactTexts) {
    const char* gregorian[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
    // The marks are grave accents (0x60), not apostrophes.
    static_assert('`' == 0x60, "grave accent");
    const char* hijri[12] = {"MuHarram",          "Safar",        "Raby` al-awal", "Raby` al-THaany", "Jumaada al-awal",
                             "Jumaada al-THaany", "Rajab",        "SHa`baan",      "RamaDHaan",       "SHawwal",
                             "Thw al-Qi`dah",     "Thw al-Hijjah"};
    const char* weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 12; i++) EXPECT_STREQ(GregorianMonthNames[i], gregorian[i]);
    for (int i = 0; i < 12; i++) EXPECT_STREQ(HijriMonthNames[i], hijri[i]);
    for (int i = 0; i < 7; i++) EXPECT_STREQ(WeekdayAbbreviations[i], weekdays[i]);
    EXPECT_STREQ(WeekdayLetters, "SMTWTFS");
}

}  // namespace
