#include "solar_position.h"

#include <math.h>

namespace {

const double kPi = 3.14159265358979323846;
const double kDegree = kPi / 180.0;
const double kHoursPerRadian = 12.0 / kPi;
const double kJ2000 = 2451545.0;
const double kDaysPerCentury = 36525.0;

}  // namespace

SolarPlace SunAtJulianDay(double julianDay) {
    double t = (julianDay - kJ2000) / kDaysPerCentury;
    double meanLongitude = fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0) * kDegree;
    double meanAnomaly = fmod(357.52911 + t * (35999.05029 - t * 0.0001537), 360.0) * kDegree;
    double eccentricity = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
    double center = (1.914602 - t * (0.004817 + t * 0.000014)) * sin(meanAnomaly) +
                    (0.019993 - t * 0.000101) * sin(2.0 * meanAnomaly) + 0.000289 * sin(3.0 * meanAnomaly);
    // Nutation and aberration, to the apparent longitude and obliquity.
    double node = (125.04 - 1934.136 * t) * kDegree;
    double apparentLongitude = meanLongitude + (center - 0.00569 - 0.00478 * sin(node)) * kDegree;
    double meanObliquity = 23.0 + (26.0 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    double obliquity = (meanObliquity + 0.00256 * cos(node)) * kDegree;

    SolarPlace place;
    place.declination = asin(sin(obliquity) * sin(apparentLongitude));
    double y = tan(obliquity / 2.0);
    y *= y;
    double l = meanLongitude, m = meanAnomaly, e = eccentricity;
    double equation = y * sin(2.0 * l) - 2.0 * e * sin(m) + 4.0 * e * y * sin(m) * cos(2.0 * l) -
                      0.5 * y * y * sin(4.0 * l) - 1.25 * e * e * sin(2.0 * m);
    place.equationOfTime = equation * kHoursPerRadian;
    return place;
}
