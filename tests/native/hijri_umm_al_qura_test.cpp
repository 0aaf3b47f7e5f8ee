// The calendar's table against ICU's Umm al-Qura calendar itself: every day of
// the Hijri years 1318-1500 converts both ways as ICU converts it, and ICU's
// own table (not its arithmetic fallback) covers those years.
#include <gtest/gtest.h>

#include <memory>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "hijri_calendar.h"
#include "prayer_times.h"

namespace {

std::unique_ptr<icu::Calendar> MakeCalendar(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    // Greenwich time, so that ICU's day numbers are the usual Julian day numbers.
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale(locale), status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return calendar;
}

struct Date {
    int year, month, day;
};

Date IcuDateOfDay(icu::Calendar& calendar, int32_t julianDay) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.set(UCAL_JULIAN_DAY, julianDay);
    Date date = {calendar.get(UCAL_EXTENDED_YEAR, status), calendar.get(UCAL_MONTH, status) + 1,
                 calendar.get(UCAL_DATE, status)};
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return date;
}

int32_t IcuDayOfHijriDate(icu::Calendar& calendar, int hy, int hm, int hd) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.set(hy, hm - 1, hd);
    int32_t day = calendar.get(UCAL_JULIAN_DAY, status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return day;
}

int DayOfWeekZeroIsSunday(icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    return calendar.get(UCAL_DAY_OF_WEEK, status) - UCAL_SUNDAY;
}

TEST(UmmAlQura, EveryDayOfTheTableConvertsAsIcuDoes) {
    std::unique_ptr<icu::Calendar> hijri = MakeCalendar("@calendar=islamic-umalqura");
    std::unique_ptr<icu::Calendar> gregorian = MakeCalendar("@calendar=gregorian");
    ASSERT_TRUE(hijri && gregorian);
    ASSERT_STREQ(hijri->getType(), "islamic-umalqura");
    int32_t first = IcuDayOfHijriDate(*hijri, kFirstHijriTableYear, 1, 1);
    int32_t end = IcuDayOfHijriDate(*hijri, kLastHijriTableYear + 1, 1, 1);
    int days = 0, mismatches = 0;
    for (int32_t day = first; day < end; day++) {
        Date g = IcuDateOfDay(*gregorian, day);
        Date expected = IcuDateOfDay(*hijri, day);
        int expectedWeekday = DayOfWeekZeroIsSunday(*hijri);
        int hy = -1, hm = -1, hd = -1, weekday = -1;
        GregorianToHijri(g.year, g.month, g.day, &hy, &hm, &hd, &weekday);
        double back = HijriToJulian(expected.year, expected.month, expected.day);
        Date backDate = {-1, -1, -1};
        JulianToGregorian(back, &backDate.year, &backDate.month, &backDate.day);
        bool same = hy == expected.year && hm == expected.month && hd == expected.day && weekday == expectedWeekday &&
                    back == day && backDate.year == g.year && backDate.month == g.month && backDate.day == g.day &&
                    HijriYearKnown(hy);
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << g.year << "-" << g.month << "-" << g.day << ": ICU " << expected.year << "/"
                          << expected.month << "/" << expected.day << " weekday " << expectedWeekday << ", ours " << hy
                          << "/" << hm << "/" << hd << " weekday " << weekday << ", back to day " << back
                          << " for " << day;
        }
        days++;
    }
    EXPECT_EQ(mismatches, 0);
    // 30 April 1900 to 16 November 2077, both counted.
    EXPECT_EQ(days, 64850);
    EXPECT_EQ(first, JulianDay(1900, 4, 30) + 0.5);
    EXPECT_EQ(end, JulianDay(2077, 11, 17) + 0.5);
}

TEST(UmmAlQura, MonthLengthsAreIcus) {
    std::unique_ptr<icu::Calendar> hijri = MakeCalendar("@calendar=islamic-umalqura");
    ASSERT_TRUE(hijri);
    for (int hy = kFirstHijriTableYear; hy <= kLastHijriTableYear; hy++) {
        for (int hm = 1; hm <= 12; hm++) {
            UErrorCode status = U_ZERO_ERROR;
            hijri->clear();
            hijri->set(hy, hm - 1, 1);
            EXPECT_EQ(HijriMonthLength(hy, hm), hijri->getActualMaximum(UCAL_DATE, status)) << hy << "/" << hm;
        }
    }
}

// Outside its table ICU counts with the arithmetic calendar. Real years match
// that calendar only now and then, never three in a row; ICU's fallback
// matches it every year.
TEST(UmmAlQura, IcusTableCoversTheYearsAndEndsWhereItSays) {
    std::unique_ptr<icu::Calendar> hijri = MakeCalendar("@calendar=islamic-umalqura");
    std::unique_ptr<icu::Calendar> arithmetic = MakeCalendar("@calendar=islamic-civil");
    ASSERT_TRUE(hijri && arithmetic);
    auto sameAsArithmetic = [&](int hy) {
        for (int hm = 1; hm <= 12; hm++)
            if (IcuDayOfHijriDate(*hijri, hy, hm, 1) != IcuDayOfHijriDate(*arithmetic, hy, hm, 1)) return false;
        return IcuDayOfHijriDate(*hijri, hy + 1, 1, 1) == IcuDayOfHijriDate(*arithmetic, hy + 1, 1, 1);
    };
    int run = 0, longestRun = 0, matching = 0;
    for (int hy = kFirstHijriTableYear; hy <= kLastHijriTableYear; hy++) {
        bool same = sameAsArithmetic(hy);
        matching += same;
        run = same ? run + 1 : 0;
        longestRun = run > longestRun ? run : longestRun;
    }
    EXPECT_LT(longestRun, 2);
    EXPECT_LT(matching, 5) << "of " << kHijriTableYears << " years";
    // ICU's table runs from 1300 to 1600: the years just outside are arithmetic.
    struct {
        int hy;
        bool arithmetic;
    } edges[] = {{1297, true}, {1298, true}, {1299, true}, {1300, false}, {1301, false},
                 {1599, false}, {1600, false}, {1601, true}, {1602, true}, {1603, true}};
    for (auto& e : edges) EXPECT_EQ(sameAsArithmetic(e.hy), e.arithmetic) << e.hy;
}

// The table's edges and a few well-known days, as ICU gives them.
TEST(UmmAlQura, KnownDays) {
    std::unique_ptr<icu::Calendar> hijri = MakeCalendar("@calendar=islamic-umalqura");
    std::unique_ptr<icu::Calendar> gregorian = MakeCalendar("@calendar=gregorian");
    ASSERT_TRUE(hijri && gregorian);
    struct {
        int y, m, d, hy, hm, hd;
    } cases[] = {{2000, 4, 6, 1421, 1, 1},   {2000, 4, 5, 1420, 12, 30}, {2024, 7, 7, 1446, 1, 1},
                 {2024, 4, 10, 1445, 10, 1}, {1900, 4, 30, 1318, 1, 1},  {2077, 11, 16, 1500, 12, 30}};
    for (auto& c : cases) {
        int32_t day = (int32_t)(JulianDay(c.y, c.m, c.d) + 0.5);
        Date h = IcuDateOfDay(*hijri, day);
        EXPECT_EQ(h.year, c.hy) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(h.month, c.hm) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(h.day, c.hd) << c.y << "-" << c.m << "-" << c.d;
        Date g = IcuDateOfDay(*gregorian, day);
        EXPECT_TRUE(g.year == c.y && g.month == c.m && g.day == c.d) << c.y << "-" << c.m << "-" << c.d;
    }
}

}  // namespace
