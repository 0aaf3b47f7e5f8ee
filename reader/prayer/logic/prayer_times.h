// Daily prayer times for one place and one day: a low-precision solar model
// followed by hour angles for fixed solar altitudes.
#pragma once

// All angles are radians, all times decimal hours of local clock time.
struct PrayerSettings {
    double safety;           // hours added to noon, Asr, sunset and dawn
    double longitude;        // east positive
    double latitude;         // north positive
    double westHeight;       // metres above the sunset horizon
    double eastHeight;       // metres above the sunrise horizon
    double timeZone;         // hours east of Greenwich
    double fajrAngle;        // depression of the sun at dawn
    double asrFactor;        // shadow factor of the Asr rule
    double nearestLatitude;  // substitute latitude magnitude for extreme days
    double ishaInterval;     // hours from sunset to Isha
};

// Not wrapped into 0-24: values may be negative or 24 and more.
struct PrayerTimes {
    double fajr;
    double sunrise;
    double zuhr;
    double asr;
    double maghrib;
    double isha;
};

enum { kSunDoesNotRise = 16 };

struct SunEvents {
    double rise;
    double transit;
    double set;
    double declination;
    int noRise;  // 0 or kSunDoesNotRise
    double julianDay;
};

// Julian day of the date; an integral day gives 0 h Greenwich time (x.5).
double JulianDay(int year, int month, double day);

SunEvents ComputeSunEvents(int year, int month, int day, double longitude, double latitude, double timeZone);

// Returns 1, or 0 when the Asr hour angle did not exist and 3.5 hours stood in.
int ComputePrayerTimes(int year, int month, int day, const PrayerSettings& settings, PrayerTimes* times);

// Dawn as a fraction of the night at the substitute latitude on the given date.
double SolsticeFajrRatio(int year, int month, int day, const PrayerSettings& settings);
