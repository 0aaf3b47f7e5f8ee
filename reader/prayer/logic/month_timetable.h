// The monthly prayer timetable: one line of six clock times per day, as the
// text file the prayers dialog writes and shows.
#pragma once

#include <stddef.h>

#include <string>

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
