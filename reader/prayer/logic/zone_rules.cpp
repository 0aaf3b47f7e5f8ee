#include "zone_rules.h"

#include <stdint.h>

namespace {

const int kMinutesPerHour = 60;
const int kMinutesPerDay = 24 * kMinutesPerHour;
const int kDaysPerWeek = 7;
const int kLastWeek = 5;  // "the last such weekday of the month"
const int kLargestOffsetMinutes = 18 * kMinutesPerHour;

// Field offsets of REG_TZI_FORMAT.
const size_t kBiasAt = 0, kStandardBiasAt = 4, kDaylightBiasAt = 8, kStandardDateAt = 12, kDaylightDateAt = 28;
// Word offsets inside a SYSTEMTIME.
enum { kYearWord, kMonthWord, kWeekdayWord, kDayWord, kHourWord, kMinuteWord, kSecondWord, kMillisecondWord };

int32_t ReadLong(const unsigned char* bytes) {
    uint32_t value = (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
    return (int32_t)value;
}

int ReadWord(const unsigned char* systemTime, int word) { return systemTime[2 * word] | systemTime[2 * word + 1] << 8; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int year, int month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

// Days since 1 January 1970 of a Gregorian date (proleptic, any year).
long long DaysFromCivil(int year, int month, int day) {
    long long y = month <= 2 ? year - 1 : year;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yearOfEra = y - era * 400;
    long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int YearOfDays(long long days) {
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
    return (int)(yearOfEra + era * 400 + (shiftedMonth >= 10 ? 1 : 0));
}

int WeekdayOfDays(long long days) {
    int weekday = (int)((days + 4) % kDaysPerWeek);  // 1 January 1970 was a Thursday
    return weekday < 0 ? weekday + kDaysPerWeek : weekday;
}

bool ReadTransition(const unsigned char* systemTime, ZoneTransition* transition) {
    ZoneTransition t;
    t.year = ReadWord(systemTime, kYearWord);
    t.month = ReadWord(systemTime, kMonthWord);
    t.weekday = ReadWord(systemTime, kWeekdayWord);
    t.week = ReadWord(systemTime, kDayWord);
    t.hour = ReadWord(systemTime, kHourWord);
    t.minute = ReadWord(systemTime, kMinuteWord);
    int second = ReadWord(systemTime, kSecondWord);
    int millisecond = ReadWord(systemTime, kMillisecondWord);
    if (t.month > 12) return false;
    if (t.month != 0) {
        if (t.weekday >= kDaysPerWeek || t.hour > 23 || t.minute > 59 || second > 59 || millisecond > 999) return false;
        if (t.year == 0 ? t.week < 1 || t.week > kLastWeek : t.week < 1 || t.week > MonthLength(t.year, t.month))
            return false;
    }
    *transition = t;
    return true;
}

bool IsPlausibleOffset(int minutes) { return minutes >= -kLargestOffsetMinutes && minutes <= kLargestOffsetMinutes; }

// Day (since 1970) of a transition in `year`, or false when it does not happen then.
bool TransitionDay(const ZoneTransition& t, int year, long long* days) {
    if (t.month == 0) return false;
    if (t.year != 0) {
        if (t.year != year) return false;
        *days = DaysFromCivil(year, t.month, t.week);
        return true;
    }
    long long first = DaysFromCivil(year, t.month, 1);
    int day = 1 + (t.weekday - WeekdayOfDays(first) + kDaysPerWeek) % kDaysPerWeek + (t.week - 1) * kDaysPerWeek;
    while (day > MonthLength(year, t.month)) day -= kDaysPerWeek;  // week 5 = the last one
    *days = first + day - 1;
    return true;
}

}  // namespace

ZoneRules FixedOffsetZone(int minutesEast) {
    ZoneRules rules = {};
    rules.biasMinutes = -minutesEast;
    return rules;
}

bool ReadZoneRules(const unsigned char* tzi, size_t size, ZoneRules* rules) {
    if (tzi == nullptr || size != kZoneInformationSize) return false;
    ZoneRules read;
    read.biasMinutes = ReadLong(tzi + kBiasAt);
    read.standardBias = ReadLong(tzi + kStandardBiasAt);
    read.daylightBias = ReadLong(tzi + kDaylightBiasAt);
    if (!ReadTransition(tzi + kStandardDateAt, &read.standardStart)) return false;
    if (!ReadTransition(tzi + kDaylightDateAt, &read.daylightStart)) return false;
    // A zone that only ever enters (or leaves) daylight time has no meaning.
    if ((read.standardStart.month == 0) != (read.daylightStart.month == 0)) return false;
    // Checked one by one so that the sums below cannot overflow.
    if (!IsPlausibleOffset(read.biasMinutes) || !IsPlausibleOffset(read.standardBias) ||
        !IsPlausibleOffset(read.daylightBias))
        return false;
    if (!IsPlausibleOffset(read.biasMinutes + read.standardBias)) return false;
    if (ZoneHasDaylightSaving(read) && !IsPlausibleOffset(read.biasMinutes + read.daylightBias)) return false;
    *rules = read;
    return true;
}

bool ZoneHasDaylightSaving(const ZoneRules& rules) {
    return rules.standardStart.month != 0 && rules.daylightStart.month != 0;
}

int ZoneStandardOffsetMinutes(const ZoneRules& rules) { return -(rules.biasMinutes + rules.standardBias); }

int ZoneOffsetMinutes(const ZoneRules& rules, int year, int month, int day, int minuteOfDay) {
    int standardOffset = ZoneStandardOffsetMinutes(rules);
    if (!ZoneHasDaylightSaving(rules)) return standardOffset;
    int daylightOffset = -(rules.biasMinutes + rules.daylightBias);

    // Everything in minutes of standard time since 1970, so that a minute past
    // midnight (or before it) lands in the right day and year.
    long long moment = DaysFromCivil(year, month, day) * kMinutesPerDay + minuteOfDay;
    long long momentDays = moment >= 0 ? moment / kMinutesPerDay : -((-moment + kMinutesPerDay - 1) / kMinutesPerDay);
    int momentYear = YearOfDays(momentDays);

    long long daylightDay, standardDay;
    if (!TransitionDay(rules.daylightStart, momentYear, &daylightDay) ||
        !TransitionDay(rules.standardStart, momentYear, &standardDay))
        return standardOffset;
    long long daylightBegins =
        daylightDay * kMinutesPerDay + rules.daylightStart.hour * kMinutesPerHour + rules.daylightStart.minute;
    // Stated in daylight time: the clock that is one daylight shift ahead.
    long long daylightEnds = standardDay * kMinutesPerDay + rules.standardStart.hour * kMinutesPerHour +
                             rules.standardStart.minute - (daylightOffset - standardOffset);

    bool daylight = daylightBegins <= daylightEnds
                        ? moment >= daylightBegins && moment < daylightEnds   // northern: summer inside a year
                        : moment >= daylightBegins || moment < daylightEnds;  // southern: across the new year
    return daylight ? daylightOffset : standardOffset;
}
