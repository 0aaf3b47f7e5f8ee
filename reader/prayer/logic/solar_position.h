// The sun's apparent place, accurate to about 0.01 degrees over the centuries
// around 2000: the low-accuracy solar theory of Meeus, "Astronomical
// Algorithms" (chapter 25), with the equation of time (chapter 28). The
// published prayer-time methods need this accuracy; the classic computation
// of prayer_times.h keeps its own model, whose quirks its timetable depends on.
#pragma once

struct SolarPlace {
    double declination;     // radians, north positive
    double equationOfTime;  // hours, apparent minus mean solar time
};

// julianDay counts Universal Time (the difference to Terrestrial Time, about a
// minute, moves the sun by less than a second of arc).
SolarPlace SunAtJulianDay(double julianDay);
