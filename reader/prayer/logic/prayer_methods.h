// The ways of reckoning the prayer times the user can choose: the classic
// computation of prayer_times.h and the published methods of the major
// authorities, the school of Asr, and what to do where dawn or Isha never
// comes (high latitudes in summer).
#pragma once

#include "prayer_times.h"

enum PrayerMethod {
    kMethodClassic = 0,  // dawn at 19 degrees, Isha 1.5 hours after sunset, with its own polar rules
    kMethodMuslimWorldLeague,
    kMethodIsna,
    kMethodEgypt,
    kMethodKarachi,
    kMethodUmmAlQura,
    kMethodTehran,
    kPrayerMethodCount
};
enum AsrSchool { kAsrShafii = 0, kAsrHanafi = 1, kAsrSchoolCount };
enum HighLatitudeRule {
    kHighLatitudeMiddleOfNight = 0,
    kHighLatitudeSeventhOfNight,
    kHighLatitudeAngleBased,
    kHighLatitudeRuleCount
};

extern const char* const PrayerMethodNames[kPrayerMethodCount];  // shown in the options page
extern const char* const AsrSchoolNames[kAsrSchoolCount];
extern const char* const HighLatitudeRuleNames[kHighLatitudeRuleCount];

// What a published method prescribes. Depressions are degrees of the sun
// below the horizon; 0 for ishaDepression means Isha follows sunset by a
// fixed interval instead, and 0 for maghribDepression means Maghrib is sunset.
struct MethodParameters {
    double fajrDepression;
    double ishaDepression;
    double ishaMinutes;           // after sunset, when ishaDepression is 0
    double ishaMinutesInRamadan;  // the same in the Hijri month of Ramadan
    double maghribDepression;
};
// Indexed by PrayerMethod; the classic entry states its dawn and Isha only.
extern const MethodParameters PublishedMethodParameters[kPrayerMethodCount];

double AsrShadowFactor(int asrSchool);  // 1 or 2: shadow length over object length, beyond the noon shadow

struct PrayerPlace {
    double latitudeDegrees;   // north positive
    double longitudeDegrees;  // east positive
    double timeZoneHours;     // clock offset east of Greenwich; fractions allowed (5.75 for Nepal)
};

// The classic computation's settings as the timetable has always passed them, with the Asr shadow of the school.
PrayerSettings ClassicPrayerSettings(const PrayerPlace& place, int asrSchool);

// The six times of one day in hours of clock time at place.timeZoneHours, not wrapped into 0-24. The classic
// method is ComputePrayerTimes with ClassicPrayerSettings (highLatitudeRule does not apply to it). For the
// published methods see ComputePublishedMethodTimes. Out-of-range choices fall back to the classic method, the
// Shafi'i Asr and the angle-based rule.
PrayerTimes ComputeMethodPrayerTimes(int method, int asrSchool, int highLatitudeRule, const PrayerPlace& place,
                                     int year, int month, int day);

// A published method: hour angles of the accurate sun of solar_position.h, each time iterated on the sun's place
// at that time. Sunrise and sunset at -0.833 degrees (refraction and the sun's radius, at sea level); Asr when the
// shadow is the school's factor times the object plus its noon shadow (none when the noon sun is down). Where dawn
// or Isha (or Tehran's Maghrib) does not come, or falls outside the night from sunset to the next sunrise, the
// high-latitude rule puts it a share of that night after sunset (Isha, Maghrib) or before sunrise (dawn): a half,
// a seventh, or the angle over 60. An Isha given in minutes has no angle; the angle-based rule puts it at the
// middle of the night. Times with no sunrise or sunset to measure from (midnight sun, polar night) are NaN.
PrayerTimes ComputePublishedMethodTimes(const MethodParameters& method, double asrShadowFactor, int highLatitudeRule,
                                        const PrayerPlace& place, int year, int month, int day);
