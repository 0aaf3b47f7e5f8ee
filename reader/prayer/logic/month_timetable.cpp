#include "month_timetable.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "hijri_calendar.h"
#include "prayer_times.h"
#include "whole_file.h"

namespace {

const char kLineEnd[] = "\r\n";
const char kRule[] = "-------------------------------------------------------------------------";
const char kTimeSeparator[] = "     ";
const int kMinutesPerHour = 60;
const double kHalfMinute = 0.5 / kMinutesPerHour;  // hours
const char kClassicHighLatitudes[] = "the classic rule (the sun of latitude 45)";

enum { kTimesPerDay = 6 };

void AppendLine(std::string* out, const std::string& text) {
    *out += text;
    *out += kLineEnd;
}

// The title, then any lines naming how the times were reckoned, then the column heads.
void AppendHeader(std::string* out, int year, int month, const std::string& reckoningLines) {
    char line[128];
    snprintf(line, sizeof line, "               Praying times for a month: %s  %d", GregorianMonthNames[month - 1],
             year);
    AppendLine(out, line);
    *out += reckoningLines;
    AppendLine(out, kRule);
    AppendLine(out, "              Fajr     SHorwwQ    DHuhr     `ASr      MaGHrib  `ISHaa'");
    AppendLine(out, "Date Day      Dawn     Sunrise    Noon    Afternoon   Sunset   Evening");
    AppendLine(out, kRule);
}

void AppendDayLine(std::string* out, int year, int month, int day, const double (&times)[kTimesPerDay]) {
    char line[32];
    snprintf(line, sizeof line, "%2d   %3s      ", day,
             WeekdayAbbreviations[WeekdayOfJulian(JulianDay(year, month, day))]);
    *out += line;
    for (double time : times) {
        char clock[kClockTimeSize];
        FormatClockTime(time, clock, sizeof clock);
        *out += clock;
        *out += kTimeSeparator;
    }
    *out += kLineEnd;
}

std::string UtcOffsetText(int minutesEast) {
    char text[16];
    snprintf(text, sizeof text, "UTC%c%02d:%02d", minutesEast < 0 ? '-' : '+', abs(minutesEast) / kMinutesPerHour,
             abs(minutesEast) % kMinutesPerHour);
    return text;
}

std::string ZoneText(const TimetableRequest& request) {
    if (!request.zoneName.empty()) return request.zoneName;
    std::string text = UtcOffsetText(ZoneStandardOffsetMinutes(request.zone));
    if (ZoneHasDaylightSaving(request.zone))
        text += ", daylight saving " + UtcOffsetText(-(request.zone.biasMinutes + request.zone.daylightBias));
    return text;
}

bool IsOldStyleRequest(const TimetableRequest& request) {
    return request.method == kMethodClassic && request.asrSchool == kAsrShafii && request.zoneName.empty() &&
           !ZoneHasDaylightSaving(request.zone) && ZoneStandardOffsetMinutes(request.zone) % kMinutesPerHour == 0;
}

int ValidOr(int choice, int count, int fallback) { return choice >= 0 && choice < count ? choice : fallback; }

std::string ReckoningLines(const TimetableRequest& request) {
    std::string lines;
    if (IsOldStyleRequest(request)) return lines;
    int method = ValidOr(request.method, kPrayerMethodCount, kMethodClassic);
    int school = ValidOr(request.asrSchool, kAsrSchoolCount, kAsrShafii);
    int rule = ValidOr(request.highLatitudeRule, kHighLatitudeRuleCount, kHighLatitudeAngleBased);
    AppendLine(&lines, "Time zone: " + ZoneText(request));
    AppendLine(&lines, std::string("Method: ") + PrayerMethodNames[method]);
    AppendLine(&lines, std::string("Asr: ") + AsrSchoolNames[school]);
    AppendLine(&lines, std::string("High latitudes: ") +
                           (method == kMethodClassic ? kClassicHighLatitudes : HighLatitudeRuleNames[rule]));
    return lines;
}

// A time reckoned in standard time, moved to the clock in effect at that moment.
double ClockTime(const ZoneRules& zone, int year, int month, int day, double standardHours) {
    if (!isfinite(standardHours)) return standardHours;
    int standardOffset = ZoneStandardOffsetMinutes(zone);
    int minute = (int)floor(standardHours * kMinutesPerHour);
    int offset = ZoneOffsetMinutes(zone, year, month, day, minute);
    if (offset == standardOffset) return standardHours;
    return standardHours + (double)(offset - standardOffset) / kMinutesPerHour;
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
    AppendHeader(&out, year, month, "");
    const PrayerPlace place = {latitudeDegrees, longitudeDegrees, (double)timeZone};
    PrayerSettings settings = ClassicPrayerSettings(place, kAsrShafii);
    for (int day = 1; day <= days; day++) {
        PrayerTimes t;
        ComputePrayerTimes(year, month, day, settings, &t);
        const double times[kTimesPerDay] = {t.fajr, t.sunrise, t.zuhr, t.asr, t.maghrib, t.isha};
        AppendDayLine(&out, year, month, day, times);
    }
    return out;
}

int WriteMonthTimetable(const char* path, int timeZone, double longitudeDegrees, double latitudeDegrees, int year,
                        int month) {
    std::string bytes = BuildMonthTimetable(timeZone, longitudeDegrees, latitudeDegrees, year, month);
    // A half-written timetable would be shown as if it were complete.
    return ReplaceWholeFile(path, bytes) ? 1 : 0;
}

std::string BuildMonthTimetable(const TimetableRequest& request, int year, int month) {
    std::string out;
    int days = GregorianMonthLength(year, month);
    if (days == 0) return out;
    AppendHeader(&out, year, month, ReckoningLines(request));

    // Reckoned in standard time, then each time moved to the clock of its moment.
    const PrayerPlace place = {request.latitudeDegrees, request.longitudeDegrees,
                               (double)ZoneStandardOffsetMinutes(request.zone) / kMinutesPerHour};
    // The classic method's safety margin was made for cut minutes; the others round.
    double rounding = request.method == kMethodClassic || request.method < 0 || request.method >= kPrayerMethodCount
                          ? 0.0
                          : kHalfMinute;
    for (int day = 1; day <= days; day++) {
        PrayerTimes t = ComputeMethodPrayerTimes(request.method, request.asrSchool, request.highLatitudeRule, place,
                                                 year, month, day);
        double times[kTimesPerDay] = {t.fajr, t.sunrise, t.zuhr, t.asr, t.maghrib, t.isha};
        for (double& time : times) {
            time = ClockTime(request.zone, year, month, day, time);
            if (rounding != 0.0) time += rounding;
        }
        AppendDayLine(&out, year, month, day, times);
    }
    return out;
}

int WriteMonthTimetable(const char* path, const TimetableRequest& request, int year, int month) {
    return ReplaceWholeFile(path, BuildMonthTimetable(request, year, month)) ? 1 : 0;
}
