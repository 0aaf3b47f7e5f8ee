#include "hijri_calendar.h"

#include <math.h>

#include "prayer_times.h"

const int32_t HijriYearTable[kHijriTableYears] = {
    19410, 19396, 19337, 19093, 13613, 13741, 15210, 18132, 19913, 19858, 19110, 18774, 12974, 13677, 13162, 15189,
    19114, 14669, 13469, 14685, 12986, 13749, 17834, 15701, 19098, 14638, 12910, 13661, 15066, 18132, 18085};

const char* const GregorianMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};

const char* const HijriMonthNames[12] = {
    "MuHarram", "Safar",    "Raby` al-awal", "Raby` al-THaany", "Jumaada al-awal", "Jumaada al-THaany",
    "Rajab",    "SHa`baan", "RamaDHaan",     "SHawwal",         "Thw al-Qi`dah",   "Thw al-Hijjah"};

const char* const WeekdayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

const char WeekdayLetters[8] = "SMTWTFS";

namespace {

const double kHijriEpoch = 1948439.0;  // Julian day number of 1 MuHarram 1
const double kMeanHijriYear = 354.367068;
const double kMeanHijriMonth = 29.530589;

bool InTable(int hy) { return hy >= kFirstHijriTableYear && hy <= kLastHijriTableYear; }

// Remainder counted from the floor quotient, truncated to whole days.
double MeanMod(double a, double p) {
    double quotient = a / p;
    double n = trunc(quotient);
    if (quotient < 0.0) n -= 1.0;
    return trunc(a - n * p);
}

// First estimate from the mean calendar; may be a day off the table's.
void MeanHijriDate(double j, int* hy, int* hm, int* hd) {
    double x = j - kHijriEpoch;
    double r = MeanMod(x, kMeanHijriYear);
    *hd = (int)MeanMod(0.5 + r, kMeanHijriMonth) + 1;
    *hy = (int)((x - r) / kMeanHijriYear + 1.0);
    *hm = (int)(r / kMeanHijriMonth + 1.0);
    if (*hd > 30) {
        *hd -= 30;
        *hm += 1;
    }
    if (*hm > 12) {
        *hm -= 12;
        *hy += 1;
    }
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

int HijriMonthLength(int hy, int hm) {
    if (!InTable(hy) || hm < 1 || hm > 12) return 0;
    return (HijriYearTable[hy - kFirstHijriTableYear] >> (hm - 1)) & 1 ? 30 : 29;
}

// Outside the table the year starts at its mean day and the months alternate
// 30 and 29 days; only keeps callers going, no claim of accuracy.
double HijriToJulian(int hy, int hm, int hd) {
    double j = floor(kHijriEpoch + kMeanHijriYear * (hy - 1));
    if (InTable(hy)) j += HijriYearTable[hy - kFirstHijriTableYear] / 4096 - 3;
    for (int month = 1; month < hm; month++) {
        int length = HijriMonthLength(hy, month);
        j += length ? length : (month % 2 ? 30 : 29);
    }
    return j + hd - 1;
}

// Dates whose Hijri year lies outside 1420-1450 (before mid-April 1999 or
// after the end of 1450, in 2029) get the mean estimate: the table has nothing
// better and the month walk below would need lengths it does not have.
void GregorianToHijri(int y, int m, int d, int* hy, int* hm, int* hd, int* weekday) {
    *weekday = WeekdayOfJulian(JulianDay(y, m, d));
    double j = JulianDay(y, m, d + 0.5);
    int meanYear, meanMonth, meanDay;
    MeanHijriDate(j, &meanYear, &meanMonth, &meanDay);
    *hy = meanYear;
    *hm = meanMonth;
    *hd = meanDay;
    if (!InTable(meanYear)) return;

    *hd += (int)(j - HijriToJulian(*hy, *hm, *hd));
    while (*hd > 30) {
        int length = HijriMonthLength(*hy, *hm);
        if (length == 0) {  // walked past the table
            *hy = meanYear;
            *hm = meanMonth;
            *hd = meanDay;
            return;
        }
        *hd -= length;
        if (++*hm > 12) {
            *hm = 1;
            *hy += 1;
        }
    }

    // Day 30 of a 29-day month is really the first of the next one.
    if (*hd == 30) {
        int nextYear = *hy, nextMonth = *hm + 1;
        if (nextMonth > 12) {
            nextMonth = 1;
            nextYear += 1;
        }
        int gy, gm, gd;
        JulianToGregorian(
            HijriToJulian(Clamp(nextYear, kFirstHijriTableYear, kLastHijriTableYear), Clamp(nextMonth, 1, 12), 1), &gy,
            &gm, &gd);
        if (gd == d) {
            *hy = nextYear;
            *hm = nextMonth;
            *hd = 1;
        }
    }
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
