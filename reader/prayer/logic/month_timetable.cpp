#include "month_timetable.h"

#include <math.h>
#include <stdio.h>

#include "hijri_calendar.h"
#include "prayer_times.h"
#include "whole_file.h"

namespace {

const double kDegree = 0.017453292519943295;
const char kLineEnd[] = "\r\n";
const char kRule[] = "-------------------------------------------------------------------------";

PrayerSettings TimetableSettings(int timeZone, double longitudeDegrees, double latitudeDegrees) {
    PrayerSettings settings;
    settings.safety = 0.016388;  // 59 seconds
    settings.longitude = longitudeDegrees * kDegree;
    settings.latitude = latitudeDegrees * kDegree;
    settings.westHeight = 300.0;
    settings.eastHeight = 300.0;
    settings.timeZone = timeZone;
    settings.fajrAngle = 0.33161255787892263;  // 19 degrees
    settings.asrFactor = 1.0;
    settings.nearestLatitude = 0.78539816339744831;  // 45 degrees
    settings.ishaInterval = 1.5;
    return settings;
}

}  // namespace

void FormatClockTime(double hours, char* text, size_t size) {
    if (size == 0) return;
    // Infinity cannot come out of the calculation; treated like NaN all the same.
    if (!isfinite(hours)) {
        snprintf(text, size, "--:--");
        return;
    }
    int h = (int)hours;
    int m = (int)((hours - h) * 60.0);
    if (m == 60) {
        m = 0;
        h += 1;
    }
    if (m < 0) m = -m;
    snprintf(text, size, "%02d:%02d", h, m);
}

std::string BuildMonthTimetable(int timeZone, double longitudeDegrees, double latitudeDegrees, int year, int month) {
    std::string out;
    int days = GregorianMonthLength(year, month);
    if (days == 0) return out;

    char line[128];
    snprintf(line, sizeof line, "               Praying times for a month: %s  %d", GregorianMonthNames[month - 1],
             year);
    out += line;
    out += kLineEnd;
    out += kRule;
    out += kLineEnd;
    out += "              Fajr     SHorwwQ    DHuhr     `ASr      MaGHrib  `ISHaa'";
    out += kLineEnd;
    out += "Date Day      Dawn     Sunrise    Noon    Afternoon   Sunset   Evening";
    out += kLineEnd;
    out += kRule;
    out += kLineEnd;

    PrayerSettings settings = TimetableSettings(timeZone, longitudeDegrees, latitudeDegrees);
    for (int day = 1; day <= days; day++) {
        PrayerTimes t;
        ComputePrayerTimes(year, month, day, settings, &t);
        snprintf(line, sizeof line, "%2d   %3s      ", day,
                 WeekdayAbbreviations[WeekdayOfJulian(JulianDay(year, month, day))]);
        out += line;
        const double times[6] = {t.fajr, t.sunrise, t.zuhr, t.asr, t.maghrib, t.isha};
        for (double time : times) {
            char clock[kClockTimeSize];
            FormatClockTime(time, clock, sizeof clock);
            out += clock;
            out += "     ";
        }
        out += kLineEnd;
    }
    return out;
}

int WriteMonthTimetable(const char* path, int timeZone, double longitudeDegrees, double latitudeDegrees, int year,
                        int month) {
    std::string bytes = BuildMonthTimetable(timeZone, longitudeDegrees, latitudeDegrees, year, month);
    // A half-written timetable would be shown as if it were complete.
    return ReplaceWholeFile(path, bytes) ? 1 : 0;
}
