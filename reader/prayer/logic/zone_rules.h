// Time zones with daylight saving, in the shape Windows states them (the
// registry's TZI value and TIME_ZONE_INFORMATION), read and applied without
// any Windows call.
#pragma once

#include <stddef.h>

// A transition as Windows states it (SYSTEMTIME fields): in `month`, the `week`-th (1-4, 5 = last) `weekday`
// (0 = Sunday) at hour:minute local time; month 0 = the zone has no transitions. A nonzero `year` is an absolute
// date (day in `week`) that happens in that year only.
struct ZoneTransition {
    int year, month, weekday, week, hour, minute;
};

struct ZoneRules {
    int biasMinutes;                 // Windows sign: Greenwich = local + bias (India is -330)
    int standardBias, daylightBias;  // added to the bias in standard / daylight time (daylight usually -60)
    // Windows states the start of standard time in daylight clock time and the
    // start of daylight time in standard clock time, each as the clock reads
    // just before the change.
    ZoneTransition standardStart, daylightStart;
};

enum { kZoneInformationSize = 44 };  // sizeof(REG_TZI_FORMAT)

ZoneRules FixedOffsetZone(int minutesEast);  // no daylight saving

// The registry's 44-byte "TZI" value (REG_TZI_FORMAT: LONG Bias, LONG StandardBias, LONG DaylightBias, SYSTEMTIME
// StandardDate, SYSTEMTIME DaylightDate; little-endian). False, leaving *rules untouched, for a wrong size or
// impossible fields: month > 12, week outside 1-5, weekday > 6, hour > 23, minute, second > 59, milliseconds
// > 999, an absolute day the month does not have, only one of the two transitions, or an offset beyond 18 hours.
// Seconds are dropped: a change at 23:59:59.999 is taken at 23:59.
bool ReadZoneRules(const unsigned char* tzi, size_t size, ZoneRules* rules);

// True when the zone states both transitions.
bool ZoneHasDaylightSaving(const ZoneRules& rules);

// Minutes east of Greenwich of standard time, the offset outside daylight saving.
int ZoneStandardOffsetMinutes(const ZoneRules& rules);

// Minutes east of Greenwich of the local clock at `minuteOfDay` of that date. The minute is counted in local
// standard time (the clock with daylight saving left out), which names every moment once even on the days the
// clock jumps; values outside 0-1439 run into the neighbouring days. Handles southern zones (daylight across the
// new year). A year without one of its transitions (an absolute date of another year) is all standard time.
int ZoneOffsetMinutes(const ZoneRules& rules, int year, int month, int day, int minuteOfDay);
