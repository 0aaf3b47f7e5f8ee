// The "Time Zone GMT" field of the prayers dialog: an offset east of
// Greenwich in whole hours ("5", "-3"), in hours and minutes ("5:30",
// "+5:45", "-3:30") or in decimal hours ("5.5").
#pragma once

#include <string>

// The widest offsets in use: Baker Island (UTC-12) to Kiribati (UTC+14).
enum { kWidestZoneOffsetMinutes = 14 * 60 };

// The offset in minutes east of Greenwich; false (and 0) for a text that is
// not an offset or lies beyond kWidestZoneOffsetMinutes.
bool ParseZoneOffsetText(const char* text, int* minutesEast);

// Whole hours as a plain number ("1", "-5"), others as hours and minutes
// ("5:30", "-3:30", "5:45").
std::string FormatZoneOffsetText(int minutesEast);
