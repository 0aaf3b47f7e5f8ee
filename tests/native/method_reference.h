// The published prayer-time methods by the reference sun of solar_reference.h:
// each method's definition and high-latitude rule stated again, for the tests.
#pragma once

#include <math.h>

#include "prayer_methods.h"
#include "solar_reference.h"

namespace reference {

const double kSunAltitude = -0.833;

// The published definitions, stated again here so that a wrong entry in the code's table shows.
struct PublishedMethod {
    int method;
    double fajrDepression, ishaDepression, ishaMinutes, ishaMinutesInRamadan, maghribDepression;
};
const PublishedMethod kPublished[] = {
    {kMethodMuslimWorldLeague, 18.0, 17.0, 0, 0, 0},
    {kMethodIsna, 15.0, 15.0, 0, 0, 0},
    {kMethodEgypt, 19.5, 17.5, 0, 0, 0},
    {kMethodKarachi, 18.0, 18.0, 0, 0, 0},
    {kMethodUmmAlQura, 18.5, 0, 90, 120, 0},
    {kMethodTehran, 17.7, 14.0, 0, 0, 4.5},
};

inline double Portion(int rule, double depression) {
    if (rule == kHighLatitudeMiddleOfNight) return 0.5;
    if (rule == kHighLatitudeSeventhOfNight) return 1.0 / 7.0;
    return depression > 0 ? depression / 60.0 : 0.5;
}

struct MethodTimes {
    PrayerTimes times;
    bool ruleUsed;  // a time came from the high-latitude rule
};

inline MethodTimes TimesByMethod(const PublishedMethod& m, double asrFactor, int rule, double latitude,
                                 double longitude, double zoneHours, int year, int month, int day, bool ramadan) {
    Day today(latitude, longitude, zoneHours, year, month, day);
    Day before(latitude, longitude, zoneHours, year, month, day - 1);
    Day after(latitude, longitude, zoneHours, year, month, day + 1);
    MethodTimes r;
    r.ruleUsed = false;
    PrayerTimes& t = r.times;
    t.sunrise = today.Rising(kSunAltitude);
    t.zuhr = today.Transit();
    t.asr = today.Asr(asrFactor);
    double sunset = today.Setting(kSunAltitude);
    double nightBefore = t.sunrise + 24.0 - before.Setting(kSunAltitude);
    double nightAfter = after.Rising(kSunAltitude) + 24.0 - sunset;

    t.fajr = today.Rising(-m.fajrDepression);
    if (isnan(t.fajr) || t.sunrise - t.fajr > nightBefore) {
        t.fajr = t.sunrise - Portion(rule, m.fajrDepression) * nightBefore;
        r.ruleUsed = true;
    }
    t.maghrib = sunset;
    if (m.maghribDepression > 0) {
        t.maghrib = today.Setting(-m.maghribDepression);
        if (isnan(t.maghrib)) {
            t.maghrib = sunset + Portion(rule, m.maghribDepression) * nightAfter;
            r.ruleUsed = true;
        }
    }
    t.isha = m.ishaDepression > 0 ? today.Setting(-m.ishaDepression)
                                  : sunset + (ramadan ? m.ishaMinutesInRamadan : m.ishaMinutes) / 60.0;
    if (isnan(t.isha) || t.isha - sunset > nightAfter) {
        t.isha = sunset + Portion(rule, m.ishaDepression) * nightAfter;
        r.ruleUsed = true;
    }
    return r;
}

}  // namespace reference
