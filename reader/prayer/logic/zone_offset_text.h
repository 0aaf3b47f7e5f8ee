// The "Time Zone GMT" field of the prayers dialog: an offset east of
// Greenwich in whole hours ("5", "-3"), in hours and minutes ("5:30",
// "+5:45", "-3:30") or in decimal hours ("5.5").
#pragma once

#include <string>

// The offset in minutes east of Greenwich; false (and 0) for a text that is
// not an offset or lies outside the zones' span, kMinOffsetMinutes to
// kMaxOffsetMinutes (prayer_options.h: UTC-12 to UTC+14), which the
// companion's settings keep.
bool ParseZoneOffsetText(const char* text, int* minutesEast);

// Whole hours as a plain number ("1", "-5"), others as hours and minutes
// ("5:30", "-3:30", "5:45").
std::string FormatZoneOffsetText(int minutesEast);
