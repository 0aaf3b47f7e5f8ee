// Hijri and Gregorian dates: conversions through Julian days, a month-length
// table for the Hijri years 1420-1450, weekdays and the name tables.
#pragma once

#include <stdint.h>

enum { kFirstHijriTableYear = 1420, kLastHijriTableYear = 1450, kHijriTableYears = 31 };

// Per Hijri year: start correction k in entry / 4096, and in the low 12 bits
// one bit per month (bit 0 = month 1), set for 30 days, clear for 29.
extern const int32_t HijriYearTable[kHijriTableYears];

// 29 or 30; 0 for a year outside the table or a month outside 1-12.
int HijriMonthLength(int hy, int hm);

// Julian day number (integral) of a Hijri date; exact for the table years.
double HijriToJulian(int hy, int hm, int hd);

// weekday: 0 = Sunday ... 6 = Saturday.
void GregorianToHijri(int y, int m, int d, int* hy, int* hm, int* hd, int* weekday);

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
