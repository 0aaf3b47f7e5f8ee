// A reference for the prayer-time tests, made differently from the code it
// checks: the sun's place by the low-precision formulas of the Astronomical
// Almanac (right ascension and declination, good to about an arc minute), its
// altitude through Greenwich sidereal time, and each event found by bisection
// on that altitude over the day. No hour-angle formula, no equation of time.
#pragma once

#include <math.h>

namespace reference {

const double kPi = 3.14159265358979323846;
const double kRad = kPi / 180.0;
const double kJ2000 = 2451545.0;

// Julian day of 0 h Universal Time of a Gregorian date (Fliegel and Van Flandern's day number).
inline double MidnightJulianDay(int year, int month, int day) {
    long a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    long dayNumber = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return dayNumber - 0.5;
}

struct Equatorial {
    double rightAscension, declination;  // radians
};

inline Equatorial SunPlace(double julianDay) {
    double d = julianDay - kJ2000;
    double g = (357.529 + 0.98560028 * d) * kRad;
    double q = 280.459 + 0.98564736 * d;
    double longitude = (q + 1.915 * sin(g) + 0.020 * sin(2 * g)) * kRad;
    double obliquity = (23.439 - 0.00000036 * d) * kRad;
    return {atan2(cos(obliquity) * sin(longitude), cos(longitude)), asin(sin(obliquity) * sin(longitude))};
}

// Greenwich hour angle of the sun, in (-pi, pi].
inline double GreenwichHourAngle(double julianDay) {
    double d = julianDay - kJ2000;
    double siderealHours = 18.697374558 + 24.06570982441908 * d;
    double angle = fmod(siderealHours * 15.0 * kRad - SunPlace(julianDay).rightAscension, 2 * kPi);
    if (angle > kPi) angle -= 2 * kPi;
    if (angle <= -kPi) angle += 2 * kPi;
    return angle;
}

// One place on one date; times are clock hours at `zoneHours` from that date's midnight.
class Day {
   public:
    Day(double latitudeDegrees, double longitudeDegrees, double zoneHours, int year, int month, int day)
        : latitude_(latitudeDegrees * kRad),
          longitude_(longitudeDegrees * kRad),
          zone_(zoneHours),
          midnight_(MidnightJulianDay(year, month, day)) {}

    double JulianDayAt(double hours) const { return midnight_ + (hours - zone_) / 24.0; }

    double HourAngle(double hours) const {
        double angle = GreenwichHourAngle(JulianDayAt(hours)) + longitude_;
        while (angle > kPi) angle -= 2 * kPi;
        while (angle <= -kPi) angle += 2 * kPi;
        return angle;
    }

    double AltitudeDegrees(double hours) const {
        Equatorial sun = SunPlace(JulianDayAt(hours));
        double sinAltitude =
            sin(latitude_) * sin(sun.declination) + cos(latitude_) * cos(sun.declination) * cos(HourAngle(hours));
        return asin(sinAltitude) / kRad;
    }

    // The hour angle rises through zero at noon; near the guess it does not wrap.
    double Transit() const {
        double guess = 12.0 - longitude_ / kRad / 15.0 + zone_;
        return Bisect([this](double h) { return HourAngle(h); }, guess - 3.0, guess + 3.0);
    }

    // The sun rises through the altitude in the 12 hours before noon and sinks through it in the 12 after.
    double Rising(double altitudeDegrees) const {
        double noon = Transit();
        return Crossing(altitudeDegrees, noon - 12.0, noon);
    }
    double Setting(double altitudeDegrees) const {
        double noon = Transit();
        return Crossing(altitudeDegrees, noon + 12.0, noon);
    }

    // Shadow = factor x object + the noon shadow.
    double Asr(double factor) const {
        double noon = Transit();
        if (AltitudeDegrees(noon) <= 0) return NAN;  // no shadow in the polar night
        double noonShadow = 1.0 / tan(AltitudeDegrees(noon) * kRad);
        return Setting(atan(1.0 / (factor + noonShadow)) / kRad);
    }

   private:
    // `low` is where the altitude is below the target, `high` where it is above.
    double Crossing(double altitudeDegrees, double low, double high) const {
        auto above = [&](double h) { return AltitudeDegrees(h) - altitudeDegrees; };
        if (above(low) >= 0 || above(high) <= 0) return NAN;
        return Bisect(above, low, high);
    }

    // f(low) < 0 < f(high), in either order of low and high.
    template <class F>
    static double Bisect(F f, double low, double high) {
        for (int i = 0; i < 60; i++) {
            double middle = (low + high) / 2;
            (f(middle) < 0 ? low : high) = middle;
        }
        return (low + high) / 2;
    }

    double latitude_, longitude_, zone_, midnight_;
};

}  // namespace reference
