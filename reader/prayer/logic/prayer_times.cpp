#include "prayer_times.h"

#include <math.h>

namespace {

const double kPi = 3.14159265358979323846;
const double kDegree = kPi / 180.0;
const double kHoursPerRadian = 12.0 / kPi;
const double kEarthRadius = 6378140.0;  // metres

// Sunrise and sunset altitude of the solar routine.
const double kHorizonAltitude = -0.014544404615521906;  // -0.833333 degrees
// The elevation correction uses a slightly different horizon.
const double kCorrectionHorizon = -0.014544352255644346;  // -0.83333 degrees
const double kRaisedHorizonBase = 1.5562519745392522;     // 89.16667 degrees
// Fixed obliquity for the declination; the factor is deliberately short.
const double kFixedObliquity = 0.017453292 * 23.441884;

const double kNoCorrectionLatitude = 0.79;      // 45.26 degrees
const double kNightFractionLatitude = 0.83776;  // 48.0001 degrees

// Out-of-range arguments must give NaN, not a clamped angle.
double ArcCos(double c) { return atan2(sqrt((1.0 - c) * (1.0 + c)), c); }
double ArcSin(double x) { return atan2(x, sqrt((1.0 - x) * (1.0 + x))); }

// Degrees reduced into 0..360 (360 itself stays), returned in radians.
double ReducedRadians(double degrees) {
    while (degrees > 360.0) degrees -= 360.0;
    while (degrees < 0.0) degrees += 360.0;
    return degrees * kDegree;
}

double SubstituteLatitude(const PrayerSettings& settings) {
    return settings.latitude >= 0.0 ? fabs(settings.nearestLatitude) : -fabs(settings.nearestLatitude);
}

// Hours by which a raised observer sees the sun longer than from the horizon.
double HeightCorrection(double height, double h0, double s, double k) {
    double raised = kRaisedHorizonBase - ArcSin(kEarthRadius / (kEarthRadius + height));
    return (h0 - ArcCos((sin(raised) - s) / k)) * kHoursPerRadian;
}

}  // namespace

double JulianDay(int year, int month, double day) {
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    int a = year / 100;
    int b = 2 - a + a / 4;
    return (int)(365.25 * (year + 4716)) + (int)(30.6001 * (month + 1)) + day + b - 1524.5;
}

SunEvents ComputeSunEvents(int year, int month, int day, double longitude, double latitude, double timeZone) {
    SunEvents events;
    // The model counts westward longitudes and zones as positive.
    double a = -longitude;
    double c = -timeZone;
    double jd = JulianDay(year, month, day);
    // Centuries from J2000 fed to polynomials published for 1900: kept as is.
    double t = (c / 24.0 - 2451545.0 + jd) / 36525.0;

    double meanLongitude = ReducedRadians(279.6966778 + 36000.76892 * t + 0.0003025 * t * t);
    double meanAnomaly = ReducedRadians(358.47583 + 35999.04975 * t - 0.00015 * t * t - 0.0000033 * t * t * t);
    double e = 0.01675104 - 0.0000418 * t - 0.000000126 * t * t;
    double obliquity = 23.452294 - 0.0130125 * t - 0.00000164 * t * t + 0.000000503 * t * t * t;
    double y = tan(0.5 * obliquity * kDegree);
    y *= y;

    double l = meanLongitude, m = meanAnomaly;
    double eot = y * sin(2.0 * l) - 2.0 * e * sin(m) + 4.0 * e * y * sin(m) * cos(2.0 * l) -
                 0.5 * y * y * sin(4.0 * l) - 1.25 * e * e * sin(2.0 * m);
    eot = eot * 180.0 / (15.0 * kPi);

    double ea = m, residual = 1.0;
    while (fabs(residual) > 1e-9) {
        residual = ea - e * sin(ea) - m;
        ea = ea - residual / (1.0 - e * cos(ea));
    }
    double trueAnomaly = 2.0 * atan(sqrt((1.0 + e) / (1.0 - e)) * tan(ea / 2.0));
    double trueLongitude = l - m + trueAnomaly;
    double declination = ArcSin(sin(trueLongitude) * sin(kFixedObliquity));

    double transit = kHoursPerRadian * a + (12.0 - c) - eot;

    // A sun that never sets leaves cos H below -1 and H NaN; the caller sees it.
    double cosH = (sin(kHorizonAltitude) - sin(latitude) * sin(declination)) / (cos(latitude) * cos(declination));
    events.noRise = 0;
    if (cosH > 1.0) {
        cosH = 1.0;
        events.noRise = kSunDoesNotRise;
    }
    double h = ArcCos(cosH) * kHoursPerRadian;
    events.rise = transit - h;
    events.transit = transit;
    events.set = transit + h;
    events.declination = declination;
    events.julianDay = jd;
    return events;
}

double SolsticeFajrRatio(int year, int month, int day, const PrayerSettings& settings) {
    double phi = SubstituteLatitude(settings);
    SunEvents ev = ComputeSunEvents(year, month, day, settings.longitude, phi, settings.timeZone);
    double night = (24.0 - ev.set) + ev.rise;
    double cosH = (sin(-settings.fajrAngle) - sin(phi) * sin(ev.declination)) / (cos(phi) * cos(ev.declination));
    double h = ArcCos(cosH) * kHoursPerRadian;
    double referenceDawn = ev.transit - h - settings.safety;
    return (ev.rise - referenceDawn) / night;
}

int ComputePrayerTimes(int year, int month, int day, const PrayerSettings& settings, PrayerTimes* times) {
    int status = 1;
    double phi = settings.latitude;
    SunEvents ev = ComputeSunEvents(year, month, day, settings.longitude, phi, settings.timeZone);
    double s = sin(phi) * sin(ev.declination);
    double k = cos(phi) * cos(ev.declination);

    double westCorr = 0.0, eastCorr = 0.0;
    if (ev.noRise == 0 && fabs(phi) < kNoCorrectionLatitude &&
        (settings.westHeight != 0.0 || settings.eastHeight != 0.0)) {
        double h0 = ArcCos((sin(kCorrectionHorizon) - s) / k);
        westCorr = HeightCorrection(settings.westHeight, h0, s, k);
        eastCorr = HeightCorrection(settings.eastHeight, h0, s, k);
    }

    // Days without a real sunrise or sunset borrow the sun of the nearest latitude.
    double phiUsed = phi;
    double dayLength = ev.set - ev.rise;
    if (ev.noRise != 0 || fabs(dayLength) <= 1.0 || fabs(dayLength) >= 23.0 || isnan(dayLength)) {
        phiUsed = SubstituteLatitude(settings);
        ev = ComputeSunEvents(year, month, day, settings.longitude, phiUsed, settings.timeZone);
        s = sin(phiUsed) * sin(ev.declination);
        k = cos(phiUsed) * cos(ev.declination);
    }

    double transit = ev.transit;
    if (transit < 0.0) transit += 24.0;

    times->sunrise = ev.rise - eastCorr;
    times->zuhr = transit + settings.safety;
    times->maghrib = ev.set + westCorr + settings.safety;

    double shadowAltitude = atan(1.0 / (settings.asrFactor + tan(fabs(phiUsed - ev.declination))));
    double cosAsr = (sin(shadowAltitude) - s) / k;
    double asrAngle;
    if (fabs(cosAsr) > 1.0) {
        asrAngle = 3.5;
        status = 0;
    } else {
        asrAngle = ArcCos(cosAsr) * kHoursPerRadian;
    }
    times->asr = transit + asrAngle + settings.safety;

    // Not guarded: just below 48 degrees near midsummer this dawn is NaN.
    double cosFajr = (sin(-settings.fajrAngle) - s) / k;
    double fajr = transit - ArcCos(cosFajr) * kHoursPerRadian - eastCorr + settings.safety;
    if (fabs(phi) >= kNightFractionLatitude) {
        double ratio =
            phi >= 0.0 ? SolsticeFajrRatio(year, 6, 21, settings) : SolsticeFajrRatio(year, 12, 21, settings);
        if (fabs(cosFajr) > settings.fajrAngle * 1.3369 + 0.45) fajr = ev.rise - ratio * (24.0 - ev.set + ev.rise);
    }
    times->fajr = fajr;

    times->isha = times->maghrib + settings.ishaInterval;
    return status;
}
