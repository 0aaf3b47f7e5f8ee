// Hijri and Gregorian dates: conversions through Julian days, the Umm al-Qura
// calendar's Hijri years 1318-1500 (30 April 1900 to 16 November 2077),
// weekdays and the name tables.
#pragma once

#include <stdint.h>

enum {
    kFirstHijriTableYear = 1318,
    kLastHijriTableYear = 1500,
    kHijriTableYears = kLastHijriTableYear - kFirstHijriTableYear + 1
};

// The days by which a user moves the Hijri date, for where the new month is
// seen a day or two away from the Umm al-Qura calendar.
enum { kMinHijriAdjustment = -2, kMaxHijriAdjustment = 2 };

// True for the years of the table, whose dates are exact. Other years follow
// the arithmetic Islamic calendar joined to the ends of the table, with no
// claim of accuracy.
bool HijriYearKnown(int hy);

// 29 or 30; 0 for a year outside the table or a month outside 1-12.
int HijriMonthLength(int hy, int hm);

// The days of the month in the table or, for other years, as the joined
// estimate has them (29 or 30); 0 for a month outside 1-12.
int HijriMonthDays(int hy, int hm);

// Julian day number (integral) of a Hijri date; exact for the table years. A
// month outside 1-12 counts on into the next or back into the earlier years,
// a day past the month's end into the next months.
double HijriToJulian(int hy, int hm, int hd);

// weekday: 0 = Sunday ... 6 = Saturday. Exact for the table years; any other
// date (of a Gregorian year up to a million) gets the estimate.
void GregorianToHijri(int y, int m, int d, int* hy, int* hm, int* hd, int* weekday);

// The Hijri date of the Gregorian day moved by adjustmentDays (clamped to
// kMinHijriAdjustment..kMaxHijriAdjustment); weekday stays the Gregorian day's.
void AdjustedGregorianToHijri(int y, int m, int d, int adjustmentDays, int* hy, int* hm, int* hd, int* weekday);
// The Julian day number on which an adjusted Hijri date falls: the inverse
// of AdjustedGregorianToHijri (the same clamp).
double AdjustedHijriToJulian(int hy, int hm, int hd, int adjustmentDays);

// Inverse of JulianDay for a Julian day number or a 0 h (x.5) value.
void JulianToGregorian(double j, int* y, int* m, int* d);

// Weekday (0 = Sunday) of a Julian day number, or of a 0 h (x.5) value.
int WeekdayOfJulian(double j);

int IsGregorianLeapYear(int year);
int GregorianMonthLength(int year, int month);  // 0 for a month outside 1-12
int WeekdayOfGregorianMonthStart(int year, int month);

// Indexed from 0 (January, MuHarram, Sunday).
extern const char* const GregorianMonthNames[12];
extern const char* const HijriMonthNames[12];
extern const char* const WeekdayAbbreviations[7];
extern const char WeekdayLetters[8];  // "SMTWTFS", the grid header letters
