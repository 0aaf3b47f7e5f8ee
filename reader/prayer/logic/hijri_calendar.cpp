#include "hijri_calendar.h"

#include <math.h>

#include "prayer_times.h"

const char* const GregorianMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};

const char* const HijriMonthNames[12] = {
    "MuHarram", "Safar",    "Raby` al-awal", "Raby` al-THaany", "Jumaada al-awal", "Jumaada al-THaany",
    "Rajab",    "SHa`baan", "RamaDHaan",     "SHawwal",         "Thw al-Qi`dah",   "Thw al-Hijjah"};

const char* const WeekdayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

const char WeekdayLetters[8] = "SMTWTFS";

namespace {

struct HijriTableYear {
    int year;
    int32_t firstDay;     // Julian day number of 1 MuHarram
    uint16_t longMonths;  // bit 0 = month 1: set for 30 days, clear for 29
};

// Read from ICU's Umm al-Qura calendar by tools/hijri/make_hijri_years at
// build time; the Windows builds have no ICU of their own.
constexpr HijriTableYear kTable[] = {
#include "hijri_years.inc"
};

constexpr bool TableRunsOverTheYears() {
    for (int i = 0; i < kHijriTableYears; i++)
        if (kTable[i].year != kFirstHijriTableYear + i) return false;
    return true;
}
static_assert(sizeof kTable / sizeof kTable[0] == kHijriTableYears, "one row per year of the table");
static_assert(TableRunsOverTheYears(), "the rows are the table's years in order");

const int kMonthsPerYear = 12;
const int kShortMonth = 29, kLongMonth = 30;

// The arithmetic (civil) Islamic calendar: 1 MuHarram 1 is Julian day number
// 1948440 (16 July 622, Julian); 11 of every 30 years have a 355th day.
const int64_t kArithmeticEpoch = 1948440;
const int kArithmeticCycleYears = 30, kArithmeticCycleLeapYears = 11, kArithmeticLeapOffset = 3;
const int kDaysInCommonYear = 354;
const int64_t kDaysInArithmeticCycle = kArithmeticCycleYears * kDaysInCommonYear + kArithmeticCycleLeapYears;

int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

bool InTable(int64_t hy) { return hy >= kFirstHijriTableYear && hy <= kLastHijriTableYear; }

int64_t ArithmeticNewYear(int64_t hy) {
    return kArithmeticEpoch + (hy - 1) * kDaysInCommonYear +
           FloorDivide(kArithmeticLeapOffset + kArithmeticCycleLeapYears * hy, kArithmeticCycleYears);
}

int TableMonthLength(int64_t hy, int hm) {
    return (kTable[hy - kFirstHijriTableYear].longMonths >> (hm - 1)) & 1 ? kLongMonth : kShortMonth;
}

int64_t TableNewYear(int64_t hy) {
    if (hy <= kLastHijriTableYear) return kTable[hy - kFirstHijriTableYear].firstDay;
    int64_t day = kTable[kHijriTableYears - 1].firstDay;
    for (int month = 1; month <= kMonthsPerYear; month++) day += TableMonthLength(kLastHijriTableYear, month);
    return day;
}

// Outside the table the arithmetic calendar is moved to meet the table's first
// day, or the day after its last, so that the days run on without a gap or a
// repeat where the two join.
int64_t EstimatedNewYear(int64_t hy) {
    if (hy < kFirstHijriTableYear)
        return ArithmeticNewYear(hy) + TableNewYear(kFirstHijriTableYear) - ArithmeticNewYear(kFirstHijriTableYear);
    return ArithmeticNewYear(hy) + TableNewYear(kLastHijriTableYear + 1) - ArithmeticNewYear(kLastHijriTableYear + 1);
}

int64_t NewYear(int64_t hy) { return InTable(hy) ? TableNewYear(hy) : EstimatedNewYear(hy); }

// Odd months long, even ones short, the last long in a year of 355 days.
int MonthLengthOf(int64_t hy, int hm) {
    if (InTable(hy)) return TableMonthLength(hy, hm);
    if (hm < kMonthsPerYear) return hm % 2 ? kLongMonth : kShortMonth;
    return NewYear(hy + 1) - NewYear(hy) > kDaysInCommonYear ? kLongMonth : kShortMonth;
}

void JulianToHijri(int64_t day, int* hy, int* hm, int* hd) {
    // The mean year's estimate is within a year of the answer (the table's
    // years begin a day or two from the arithmetic ones), so each loop below
    // steps at most once or twice.
    int64_t year = FloorDivide(kArithmeticCycleYears * (day - kArithmeticEpoch), kDaysInArithmeticCycle) + 1;
    while (NewYear(year) > day) year--;
    while (NewYear(year + 1) <= day) year++;
    int64_t rest = day - NewYear(year);
    int month = 1;
    while (month < kMonthsPerYear && rest >= MonthLengthOf(year, month)) rest -= MonthLengthOf(year, month++);
    *hy = (int)year;
    *hm = month;
    *hd = (int)rest + 1;
}

int64_t DayNumberOf(int y, int m, int d) { return (int64_t)floor(JulianDay(y, m, d + 0.5) + 0.5); }

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

bool HijriYearKnown(int hy) { return InTable(hy); }

int HijriMonthLength(int hy, int hm) {
    if (!InTable(hy) || hm < 1 || hm > kMonthsPerYear) return 0;
    return TableMonthLength(hy, hm);
}

int HijriMonthDays(int hy, int hm) {
    if (hm < 1 || hm > kMonthsPerYear) return 0;
    return MonthLengthOf(hy, hm);
}

double HijriToJulian(int hy, int hm, int hd) {
    int64_t monthIndex = hm - 1;
    int64_t year = hy + FloorDivide(monthIndex, kMonthsPerYear);
    int month = (int)(monthIndex - FloorDivide(monthIndex, kMonthsPerYear) * kMonthsPerYear) + 1;
    int64_t day = NewYear(year);
    for (int earlier = 1; earlier < month; earlier++) day += MonthLengthOf(year, earlier);
    return (double)(day + hd - 1);
}

void GregorianToHijri(int y, int m, int d, int* hy, int* hm, int* hd, int* weekday) {
    AdjustedGregorianToHijri(y, m, d, 0, hy, hm, hd, weekday);
}

void AdjustedGregorianToHijri(int y, int m, int d, int adjustmentDays, int* hy, int* hm, int* hd, int* weekday) {
    int64_t day = DayNumberOf(y, m, d);
    *weekday = WeekdayOfJulian((double)day);
    JulianToHijri(day + Clamp(adjustmentDays, kMinHijriAdjustment, kMaxHijriAdjustment), hy, hm, hd);
}

double AdjustedHijriToJulian(int hy, int hm, int hd, int adjustmentDays) {
    return HijriToJulian(hy, hm, hd) - Clamp(adjustmentDays, kMinHijriAdjustment, kMaxHijriAdjustment);
}

// Always the Gregorian rule, like JulianDay, so the two stay inverses.
void JulianToGregorian(double j, int* y, int* m, int* d) {
    double z = floor(j + 0.5);
    double alpha = trunc((z - 1867216.25) / 36524.25);
    double a = z + 1.0 + alpha - trunc(alpha / 4.0);
    double b = a + 1524.0;
    double c = trunc((b - 122.1) / 365.25);
    double dd = trunc(365.25 * c);
    double e = trunc((b - dd) / 30.6001);
    *d = (int)(b - dd - trunc(30.6001 * e));
    *m = (int)(e < 14.0 ? e - 1.0 : e - 13.0);
    *y = (int)(*m > 2 ? c - 4716.0 : c - 4715.0);
}

// floor(j + 1.5) is j + 1 for a day number and the same day for its 0 h value.
int WeekdayOfJulian(double j) {
    long long day = (long long)floor(j + 1.5);
    int weekday = (int)(day % 7);
    return weekday < 0 ? weekday + 7 : weekday;
}

int IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GregorianMonthLength(int year, int month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsGregorianLeapYear(year) ? 29 : kLengths[month - 1];
}

int WeekdayOfGregorianMonthStart(int year, int month) { return WeekdayOfJulian(JulianDay(year, month, 1)); }
