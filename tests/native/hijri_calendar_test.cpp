// Hijri and Gregorian dates: the table of years, conversions both ways, the
// estimate outside the table, the adjustment, weekdays, Gregorian month
// lengths and the name tables.
#include "hijri_calendar.h"

#include <gtest/gtest.h>

#include <math.h>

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
    } cases[] = {{2000, 4, 6, {1421, 1, 1, 4}},   {2000, 4, 5, {1420, 12, 30, 3}},  {2007, 9, 13, {1428, 9, 1, 4}},
                 {2014, 6, 28, {1435, 9, 1, 6}},  {2024, 7, 7, {1446, 1, 1, 0}},    {1999, 5, 16, {1420, 2, 1, 0}},
                 {1999, 4, 17, {1420, 1, 1, 6}},  {2028, 5, 25, {1450, 1, 1, 4}},   {1900, 4, 30, {1318, 1, 1, 1}},
                 {1900, 4, 29, {1317, 12, 29, 0}}, {2077, 11, 16, {1500, 12, 30, 2}}, {2077, 11, 17, {1501, 1, 1, 3}},
                 {1900, 5, 29, {1318, 1, 30, 2}}, {2077, 10, 18, {1500, 12, 1, 1}}};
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

// From 1800 to 2200: across both ends of the table, where the estimate joins it.
TEST(HijriCalendar, ConsecutiveDaysWithoutGapsOrRepeats) {
    Hijri previous = ToHijri(1800, 1, 1);
    int days = 0, tableDays = 0;
    for (double j = JulianDay(1800, 1, 2);; j += 1.0) {
        Gregorian g = FromJulian(j);
        if (g.year == 2201) break;
        Hijri h = ToHijri(g.year, g.month, g.day);
        Hijri expected = {previous.year, previous.month, previous.day + 1, (previous.weekday + 1) % 7};
        int length = HijriMonthLength(previous.year, previous.month);
        if (length == 0) {
            // Outside the table the month ends where the next one starts.
            length = (int)(HijriToJulian(previous.year, previous.month + 1, 1) -
                           HijriToJulian(previous.year, previous.month, 1));
            ASSERT_TRUE(length == 29 || length == 30) << previous.year << "/" << previous.month;
        } else {
            tableDays++;
        }
        if (expected.day > length) {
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
    EXPECT_EQ(days, 146097 + 365 - 1) << "1800-2200: 401 Gregorian years, less the first day";
    EXPECT_EQ(tableDays, JulianDay(2077, 11, 17) - JulianDay(1900, 4, 30)) << "30 April 1900 to 16 November 2077";
}

TEST(HijriCalendar, FirstDaysOfTheYears) {
    struct {
        int hy;
        Gregorian g;
    } cases[] = {{1318, {1900, 4, 30}}, {1400, {1979, 11, 21}}, {1420, {1999, 4, 17}}, {1430, {2008, 12, 29}},
                 {1440, {2018, 9, 11}}, {1450, {2028, 5, 25}},  {1500, {2076, 11, 28}}};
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
        int total = 0;
        for (int hm = 1; hm <= 12; hm++) total += HijriMonthLength(hy, hm);
        EXPECT_TRUE(total == 354 || total == 355) << hy;
        EXPECT_EQ(HijriToJulian(hy + 1, 1, 1) - j, total) << hy;
    }
}

// The table the calendar had for 1420-1450 before it took ICU's years. Per
// year: a start correction k in entry / 4096, the year beginning k - 3 days
// after the mean calendar's day, and one bit per month in the low 12 bits, set
// for 30 days.
const int kOldFirstYear = 1420;
const int32_t kOldYearEntries[] = {19410, 19396, 19337, 19093, 13613, 13741, 15210, 18132, 19913, 19858, 19110,
                                   18774, 12974, 13677, 13162, 15189, 19114, 14669, 13469, 14685, 12986, 13749,
                                   17834, 15701, 19098, 14638, 12910, 13661, 15066, 18132, 18085};

double OldNewYear(int hy) {
    const double kMeanEpoch = 1948439.0, kMeanHijriYear = 354.367068;
    return floor(kMeanEpoch + kMeanHijriYear * (hy - 1)) + kOldYearEntries[hy - kOldFirstYear] / 4096 - 3;
}

TEST(HijriCalendar, IcuYearsAgreeWithTheOldTableFor1420To1450) {
    int years = 0;
    for (int hy = kOldFirstYear; hy < kOldFirstYear + (int)(sizeof kOldYearEntries / sizeof kOldYearEntries[0]);
         hy++) {
        SCOPED_TRACE(hy);
        EXPECT_EQ(HijriToJulian(hy, 1, 1), OldNewYear(hy));
        for (int hm = 1; hm <= 12; hm++) {
            int oldLength = (kOldYearEntries[hy - kOldFirstYear] >> (hm - 1)) & 1 ? 30 : 29;
            EXPECT_EQ(HijriMonthLength(hy, hm), oldLength) << "month " << hm;
        }
        years++;
    }
    EXPECT_EQ(years, 31);
    // The old table's known first days, so that its decoding here is right too.
    EXPECT_EQ(OldNewYear(1421), JulianDay(2000, 4, 6) + 0.5);
    EXPECT_EQ(OldNewYear(1446), JulianDay(2024, 7, 7) + 0.5);
}

TEST(HijriCalendar, MonthLengthIsZeroOutsideTheTable) {
    const int cases[][2] = {{1317, 12}, {1501, 1}, {1300, 6}, {1600, 1}, {1420, 0}, {1420, 13}, {1318, -1}};
    for (auto& c : cases) EXPECT_EQ(HijriMonthLength(c[0], c[1]), 0) << c[0] << "/" << c[1];
}

TEST(HijriCalendar, YearsOfTheTableAreKnown) {
    struct {
        int hy;
        bool known;
    } cases[] = {{1317, false}, {1318, true}, {1420, true}, {1450, true}, {1451, true},
                 {1500, true},  {1501, false}, {0, false},   {-5, false},  {100000, false}};
    for (auto& c : cases) EXPECT_EQ(HijriYearKnown(c.hy), c.known) << c.hy;
}

TEST(HijriCalendar, DatesOutsideTheTableStillConvert) {
    struct {
        int y, m, d;
    } cases[] = {{1800, 1, 1},  {1850, 6, 15}, {1900, 4, 29}, {2077, 11, 17}, {2100, 2, 28},
                 {2200, 12, 31}, {2500, 12, 31}, {1583, 1, 1},  {9999, 12, 31}, {1000000, 6, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        Hijri h = ToHijri(c.y, c.m, c.d);
        EXPECT_FALSE(HijriYearKnown(h.year));
        EXPECT_GE(h.month, 1);
        EXPECT_LE(h.month, 12);
        EXPECT_GE(h.day, 1);
        EXPECT_LE(h.day, 30);
        EXPECT_EQ(h.weekday, WeekdayOfJulian(JulianDay(c.y, c.m, c.d)));
        Gregorian g = FromJulian(HijriToJulian(h.year, h.month, h.day));
        EXPECT_EQ(g.year, c.y);
        EXPECT_EQ(g.month, c.m);
        EXPECT_EQ(g.day, c.d);
    }
    EXPECT_EQ(ToHijri(1850, 6, 15).year, 1266);
    EXPECT_EQ(ToHijri(2100, 2, 28).year, 1523);
}

TEST(HijriCalendar, MonthsOutsideOneToTwelveCountOn) {
    struct {
        int hy, hm, hd, sameYear, sameMonth, sameDay;
    } cases[] = {{1445, 13, 1, 1446, 1, 1}, {1445, 0, 1, 1444, 12, 1}, {1445, 25, 3, 1447, 1, 3},
                 {1445, -11, 1, 1444, 1, 1}, {1445, 12, 31, 1446, 1, 1}};
    for (auto& c : cases)
        EXPECT_EQ(HijriToJulian(c.hy, c.hm, c.hd), HijriToJulian(c.sameYear, c.sameMonth, c.sameDay))
            << c.hy << "/" << c.hm << "/" << c.hd;
    EXPECT_EQ(HijriToJulian(1445, 1, 0), HijriToJulian(1445, 1, 1) - 1);
}

// Around the end of Ramadan 1445 (30 days; 1 Shawwal fell on Wednesday 10
// April 2024) and of the table's last year.
// The adjusted Hijri date leads back to its own Gregorian day, at the edges
// of the years and of the adjustment's span alike.
TEST(HijriCalendar, AnAdjustedHijriDateFallsOnItsGregorianDay) {
    for (int adjustment = -3; adjustment <= 3; adjustment++)
        for (int y : {1900, 2024, 2026, 2077})
            for (int m : {1, 6, 12})
                for (int d : {1, 15, 31}) {
                    if (y == 1900 && m == 1) continue;   // before the table's first year
                    if (m == 6 && d == 31) continue;
                    SCOPED_TRACE(testing::Message() << y << "-" << m << "-" << d << " " << adjustment);
                    int hy, hm, hd, weekday, gy, gm, gd;
                    AdjustedGregorianToHijri(y, m, d, adjustment, &hy, &hm, &hd, &weekday);
                    JulianToGregorian(AdjustedHijriToJulian(hy, hm, hd, adjustment), &gy, &gm, &gd);
                    EXPECT_EQ(gy * 10000 + gm * 100 + gd, y * 10000 + m * 100 + d);
                }
}

TEST(HijriCalendar, AdjustmentMovesTheHijriDateOnly) {
    struct {
        int y, m, d, adjustment;
        Hijri h;
    } cases[] = {{2024, 4, 9, 0, {1445, 9, 30, 2}},  {2024, 4, 10, 0, {1445, 10, 1, 3}},
                 {2024, 4, 10, -1, {1445, 9, 30, 3}}, {2024, 4, 10, -2, {1445, 9, 29, 3}},
                 {2024, 4, 10, 1, {1445, 10, 2, 3}},  {2024, 4, 10, 2, {1445, 10, 3, 3}},
                 {2024, 4, 8, 2, {1445, 10, 1, 1}},   {2024, 4, 11, -2, {1445, 9, 30, 4}},
                 {2024, 4, 10, 3, {1445, 10, 3, 3}},  {2024, 4, 10, -9, {1445, 9, 29, 3}},
                 {2077, 11, 16, 1, {1501, 1, 1, 2}},  {2077, 11, 17, -1, {1500, 12, 30, 3}},
                 {1900, 4, 30, -1, {1317, 12, 29, 1}}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " " << c.adjustment);
        Hijri h = {-1, -1, -1, -1};
        AdjustedGregorianToHijri(c.y, c.m, c.d, c.adjustment, &h.year, &h.month, &h.day, &h.weekday);
        EXPECT_EQ(h.year, c.h.year);
        EXPECT_EQ(h.month, c.h.month);
        EXPECT_EQ(h.day, c.h.day);
        EXPECT_EQ(h.weekday, c.h.weekday);
    }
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

// The calendar page draws every year it reaches: the table's months, and
// beyond it the estimate's, whose months fill the year without a gap.
TEST(HijriMonthDays, TheTablesMonthsAndTheEstimatesBeyondIt) {
    for (int year : {(int)kFirstHijriTableYear, 1446, (int)kLastHijriTableYear})
        for (int month = 1; month <= 12; month++) EXPECT_EQ(HijriMonthDays(year, month), HijriMonthLength(year, month));
    for (int year : {kFirstHijriTableYear - 2, kFirstHijriTableYear - 1, kLastHijriTableYear + 1, 1600}) {
        ASSERT_FALSE(HijriYearKnown(year));
        double start = HijriToJulian(year, 1, 1);
        for (int month = 1; month <= 12; month++) {
            int days = HijriMonthDays(year, month);
            EXPECT_TRUE(days == 29 || days == 30) << year << "/" << month;
            start += days;
        }
        EXPECT_EQ(start, HijriToJulian(year + 1, 1, 1)) << year;
    }
    EXPECT_EQ(HijriMonthDays(1446, 0), 0);
    EXPECT_EQ(HijriMonthDays(1446, 13), 0);
}
