#include "prayer_methods.h"

#include <math.h>

#include "hijri_calendar.h"
#include "solar_position.h"

const char* const PrayerMethodNames[kPrayerMethodCount] = {
    "Classic (dawn 19, Isha 1.5 hours after sunset)",
    "Muslim World League (18 / 17)",
    "Islamic Society of North America (15 / 15)",
    "Egyptian General Authority of Survey (19.5 / 17.5)",
    "University of Islamic Sciences, Karachi (18 / 18)",
    "Umm al-Qura, Makkah (18.5 / 90 minutes, 120 in Ramadan)",
    "Institute of Geophysics, University of Tehran (17.7 / 14, Maghrib 4.5)",
};

const char* const AsrSchoolNames[kAsrSchoolCount] = {"Shafi'i, Maliki, Hanbali (shadow 1)", "Hanafi (shadow 2)"};

const char* const HighLatitudeRuleNames[kHighLatitudeRuleCount] = {
    "Middle of the night",
    "One-seventh of the night",
    "Angle-based (angle / 60 of the night)",
};

const MethodParameters PublishedMethodParameters[kPrayerMethodCount] = {
    // fajr, isha, isha minutes, in Ramadan, maghrib
    {19.0, 0.0, 90.0, 90.0, 0.0},   // classic: computed by prayer_times.cpp
    {18.0, 17.0, 0.0, 0.0, 0.0},    // Muslim World League
    {15.0, 15.0, 0.0, 0.0, 0.0},    // Islamic Society of North America
    {19.5, 17.5, 0.0, 0.0, 0.0},    // Egyptian General Authority of Survey
    {18.0, 18.0, 0.0, 0.0, 0.0},    // University of Islamic Sciences, Karachi
    {18.5, 0.0, 90.0, 120.0, 0.0},  // Umm al-Qura
    {17.7, 14.0, 0.0, 0.0, 4.5},    // Institute of Geophysics, Tehran
};

namespace {

const double kPi = 3.14159265358979323846;
const double kDegree = kPi / 180.0;
const double kHoursPerRadian = 12.0 / kPi;
const double kHoursPerDay = 24.0;
const double kMinutesPerHour = 60.0;
const double kDegreesPerHour = 15.0;  // of longitude, by the turning of the earth

// The classic computation's fixed inputs (see prayer_times.h).
const double kClassicSafety = 0.016388;                      // 59 seconds
const double kClassicHorizonHeight = 300.0;                  // metres, both sides
const double kClassicFajrAngle = 0.33161255787892263;        // 19 degrees
const double kClassicNearestLatitude = 0.78539816339744831;  // 45 degrees
const double kClassicIshaInterval = 1.5;                     // hours
const double kClassicDegree = 0.017453292519943295;

const double kSunriseAltitude = -0.833;  // degrees: refraction and the sun's radius
const int kRamadan = 9;
// A portion for an Isha without an angle: half the night, as the middle-of-night rule.
const double kMiddleOfNight = 0.5;
const double kSeventhOfNight = 1.0 / 7.0;
const double kAngleBasedDegreesPerNight = 60.0;

// The hour angle changes with the sun's declination over the day; a few
// rounds bring the time to well under a second.
const int kMaxRefinements = 8;
const double kSettledHours = 1e-7;

enum Side { kBeforeNoon = -1, kAfterNoon = 1 };

// One day at one place: local clock hours to Julian days and back to the sun.
class SolarDay {
   public:
    SolarDay(const PrayerPlace& place, int year, int month, int day)
        : latitude_(place.latitudeDegrees * kDegree),
          longitudeHours_(place.longitudeDegrees / kDegreesPerHour),
          zoneHours_(place.timeZoneHours),
          midnight_(JulianDay(year, month, day)) {}

    SolarPlace SunAt(double clockHours) const {
        return SunAtJulianDay(midnight_ + (clockHours - zoneHours_) / kHoursPerDay);
    }
    // Clock time at which the sun at that place would cross the meridian.
    double NoonFor(const SolarPlace& sun) const { return 12.0 - longitudeHours_ + zoneHours_ - sun.equationOfTime; }

    double Transit() const {
        double noon = 12.0;
        for (int i = 0; i < kMaxRefinements; i++) {
            double next = NoonFor(SunAt(noon));
            bool settled = fabs(next - noon) < kSettledHours;
            noon = next;
            if (settled) break;
        }
        return noon;
    }

    // When the sun's centre stands at `altitudeDegrees` on that side of noon; NaN if it never does that day.
    double TimeAtAltitude(double altitudeDegrees, Side side) const {
        double sinAltitude = sin(altitudeDegrees * kDegree);
        double time = Transit();
        for (int i = 0; i < kMaxRefinements; i++) {
            SolarPlace sun = SunAt(time);
            double cosHourAngle =
                (sinAltitude - sin(latitude_) * sin(sun.declination)) / (cos(latitude_) * cos(sun.declination));
            if (!(fabs(cosHourAngle) <= 1.0)) return NAN;
            double next = NoonFor(sun) + side * acos(cosHourAngle) * kHoursPerRadian;
            bool settled = fabs(next - time) < kSettledHours;
            time = next;
            if (settled) break;
        }
        return time;
    }

    // The shadow at Asr is `factor` times the object's height beyond its noon shadow.
    double Asr(double factor) const {
        double noonDeclination = SunAt(Transit()).declination;
        double noonZenith = fabs(latitude_ - noonDeclination);
        if (noonZenith >= kPi / 2) return NAN;  // the sun stays below the horizon: no shadow
        double altitude = atan(1.0 / (factor + tan(fabs(latitude_ - noonDeclination))));
        return TimeAtAltitude(altitude / kDegree, kAfterNoon);
    }

   private:
    double latitude_;
    double longitudeHours_;
    double zoneHours_;
    double midnight_;  // Julian day of 0 h Greenwich time of the date
};

double NightPortion(int highLatitudeRule, double depressionDegrees) {
    switch (highLatitudeRule) {
        case kHighLatitudeMiddleOfNight:
            return kMiddleOfNight;
        case kHighLatitudeSeventhOfNight:
            return kSeventhOfNight;
        default:
            return depressionDegrees > 0.0 ? depressionDegrees / kAngleBasedDegreesPerNight : kMiddleOfNight;
    }
}

bool IsRamadan(int year, int month, int day) {
    int hy, hm, hd, weekday;
    GregorianToHijri(year, month, day, &hy, &hm, &hd, &weekday);
    return hm == kRamadan;
}

}  // namespace

double AsrShadowFactor(int asrSchool) { return asrSchool == kAsrHanafi ? 2.0 : 1.0; }

PrayerSettings ClassicPrayerSettings(const PrayerPlace& place, int asrSchool) {
    PrayerSettings settings;
    settings.safety = kClassicSafety;
    settings.longitude = place.longitudeDegrees * kClassicDegree;
    settings.latitude = place.latitudeDegrees * kClassicDegree;
    settings.westHeight = kClassicHorizonHeight;
    settings.eastHeight = kClassicHorizonHeight;
    settings.timeZone = place.timeZoneHours;
    settings.fajrAngle = kClassicFajrAngle;
    settings.asrFactor = AsrShadowFactor(asrSchool);
    settings.nearestLatitude = kClassicNearestLatitude;
    settings.ishaInterval = kClassicIshaInterval;
    return settings;
}

PrayerTimes ComputePublishedMethodTimes(const MethodParameters& method, double asrShadowFactor, int highLatitudeRule,
                                        const PrayerPlace& place, int year, int month, int day) {
    SolarDay today(place, year, month, day), yesterday(place, year, month, day - 1),
        tomorrow(place, year, month, day + 1);
    PrayerTimes times;
    times.sunrise = today.TimeAtAltitude(kSunriseAltitude, kBeforeNoon);
    times.zuhr = today.Transit();
    times.asr = today.Asr(asrShadowFactor);
    double sunset = today.TimeAtAltitude(kSunriseAltitude, kAfterNoon);

    // The nights on either side of the day, in hours; NaN without a sunset or sunrise.
    double nightBefore = times.sunrise + kHoursPerDay - yesterday.TimeAtAltitude(kSunriseAltitude, kAfterNoon);
    double nightAfter = tomorrow.TimeAtAltitude(kSunriseAltitude, kBeforeNoon) + kHoursPerDay - sunset;

    double fajr = today.TimeAtAltitude(-method.fajrDepression, kBeforeNoon);
    if (isnan(fajr) || times.sunrise - fajr > nightBefore)
        fajr = times.sunrise - NightPortion(highLatitudeRule, method.fajrDepression) * nightBefore;
    times.fajr = fajr;

    double maghrib = sunset;
    if (method.maghribDepression > 0.0) {
        maghrib = today.TimeAtAltitude(-method.maghribDepression, kAfterNoon);
        if (isnan(maghrib)) maghrib = sunset + NightPortion(highLatitudeRule, method.maghribDepression) * nightAfter;
    }
    times.maghrib = maghrib;

    double isha;
    if (method.ishaDepression > 0.0) {
        isha = today.TimeAtAltitude(-method.ishaDepression, kAfterNoon);
    } else {
        double minutes = IsRamadan(year, month, day) ? method.ishaMinutesInRamadan : method.ishaMinutes;
        isha = sunset + minutes / kMinutesPerHour;
    }
    if (isnan(isha) || isha - sunset > nightAfter)
        isha = sunset + NightPortion(highLatitudeRule, method.ishaDepression) * nightAfter;
    times.isha = isha;
    return times;
}

PrayerTimes ComputeMethodPrayerTimes(int method, int asrSchool, int highLatitudeRule, const PrayerPlace& place,
                                     int year, int month, int day) {
    if (asrSchool < 0 || asrSchool >= kAsrSchoolCount) asrSchool = kAsrShafii;
    if (highLatitudeRule < 0 || highLatitudeRule >= kHighLatitudeRuleCount) highLatitudeRule = kHighLatitudeAngleBased;
    PrayerTimes times;
    if (method <= kMethodClassic || method >= kPrayerMethodCount) {
        ComputePrayerTimes(year, month, day, ClassicPrayerSettings(place, asrSchool), &times);
        return times;
    }
    return ComputePublishedMethodTimes(PublishedMethodParameters[method], AsrShadowFactor(asrSchool), highLatitudeRule,
                                       place, year, month, day);
}
