// The monthly prayer timetable: one line of six clock times per day, as the
// text file the prayers dialog writes and shows.
#pragma once

#include <stddef.h>

#include <string>

#include "prayer_methods.h"
#include "zone_rules.h"

enum { kClockTimeSize = 16 };

// "hh:mm" with the minutes truncated; times of 24 h and more print as they
// are. A time that is not a number prints "--:--".
void FormatClockTime(double hours, char* text, size_t size);

// The file's exact bytes, CR LF line ends included.
std::string BuildMonthTimetable(int timeZone, double longitudeDegrees, double latitudeDegrees, int year, int month);

// Written beside the file and put in its place only when whole: 1 when
// written, 0 when it cannot be (the old file stays); the caller reports it.
int WriteMonthTimetable(const char* path, int timeZone, double longitudeDegrees, double latitudeDegrees, int year,
                        int month);

// A timetable by any method, for a place whose clock may keep daylight saving.
struct TimetableRequest {
    double longitudeDegrees = 15.59, latitudeDegrees = 45.49;
    ZoneRules zone = FixedOffsetZone(60);
    std::string zoneName;  // display name of a zone chosen from the system's list; empty for a fixed offset
    int method = kMethodClassic, asrSchool = kAsrShafii, highLatitudeRule = kHighLatitudeAngleBased;
};

// Each day's times are the clock times in effect at each moment: the days after a change are shifted, and on the
// day of a change the times before it keep the old clock and those after it take the new one. The classic method
// prints as the function above does (minutes cut); the published methods print the nearest minute. A classic
// request with the Shafi'i Asr, a whole-hour fixed offset and no zone name gives exactly the bytes of the function
// above; any other request names its zone, method, Asr school and high-latitude rule in lines after the title.
std::string BuildMonthTimetable(const TimetableRequest& request, int year, int month);

// As the function above: atomic, 1 when written, 0 when it cannot be.
int WriteMonthTimetable(const char* path, const TimetableRequest& request, int year, int month);
