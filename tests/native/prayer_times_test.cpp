// Prayer times: Julian days, the solar routine and the six daily times,
// including the substitute latitude, the night-fraction dawn and the NaNs
// the model deliberately lets through.
#include "prayer_times.h"

#include <gtest/gtest.h>
#include <math.h>

namespace {

const double kDeg = 0.017453292519943295;
const double kPi = 3.14159265358979323846;

// The parameters the monthly timetable uses.
PrayerSettings Settings(double latitude, double longitude, double timeZone) {
    // Angles go in as radians, while the zone, the safety margin and the isha interval are in
    // hours. The dawn angle is 19 degrees below the horizon and the substitute latitude is 45
    // degrees, figures the expected values further down depend on.
    PrayerSettings s;
    s.safety = 0.016388;
    s.longitude = longitude * kDeg;
    s.latitude = latitude * kDeg;
    s.westHeight = 300.0;
    s.eastHeight = 300.0;
    s.timeZone = timeZone;
    s.fajrAngle = 0.33161255787892263;
    s.asrFactor = 1.0;
    s.nearestLatitude = kPi / 4;
    s.ishaInterval = 1.5;
    return s;
}

// The status is optional because most tests need just the times. It is 1 for a normal day and 0
// when the asr angle had to be replaced.
PrayerTimes Times(int year, int month, int day, const PrayerSettings& s, int* status = nullptr) {
    PrayerTimes t;
    int result = ComputePrayerTimes(year, month, day, s, &t);
    if (status) *status = result;
    return t;
}

// Takes degrees with the latitude first, while ComputeSunEvents wants radians with the longitude
// first; the swap happens here.
SunEvents Sun(int year, int month, int day, double latitude, double longitude, double timeZone) {
    return ComputeSunEvents(year, month, day, longitude * kDeg, latitude * kDeg, timeZone);
}

// Julian days begin at noon, so midnight ends in .5 and day 1.5 of January 2000 is exactly
// 2451545. The dates of 29 February and 1 March 2000 must be one day apart, as 2000 is a leap
// year.
TEST(JulianDay, KnownDates) {
    struct {
        int year, month;
        double day, jd;
    } cases[] = {{2000, 1, 1.0, 2451544.5},  {2000, 1, 1.5, 2451545.0},  {1999, 1, 1.0, 2451179.5},
                 {1987, 1, 27.0, 2446822.5}, {1988, 6, 19.5, 2447332.0}, {2000, 2, 29.0, 2451603.5},
                 {2000, 3, 1.0, 2451604.5},  {1900, 1, 1.0, 2415020.5},  {2024, 7, 7.0, 2460498.5}};
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ(JulianDay(c.year, c.month, c.day), c.jd) << c.year << "-" << c.month << "-" << c.day;
}

TEST(SunEvents, FirstOfJanuary2000AtTheDefaultPlace) {
    SunEvents e = Sun(2000, 1, 1, 45.49, 15.59, 1);
    EXPECT_DOUBLE_EQ(e.julianDay, 2451544.5);
    EXPECT_NEAR(e.transit, 12.009458, 6e-7);
    // The half day is symmetric about the transit: 12.009458 - 4.378105 = 7.631353 for the rise,
    // and the sum gives 16.387563 for the set.
    EXPECT_NEAR(e.set - e.transit, 4.378105, 6e-7);
    EXPECT_NEAR(e.rise, 7.631353, 6e-7);
    EXPECT_NEAR(e.set, 16.387563, 6e-7);
    EXPECT_NEAR(e.declination / kDeg, -23.13008, 6e-6);
    EXPECT_EQ(e.noRise, 0);
}

TEST(SunEvents, PolarDaysGiveNaNOrTheNoRiseFlag) {
    // Midsummer at 70 N: cos H below -1 is not clamped.
    SunEvents summer = Sun(2000, 6, 21, 70, 15.59, 1);
    EXPECT_TRUE(isnan(summer.rise));
    EXPECT_TRUE(isnan(summer.set));
    EXPECT_EQ(summer.noRise, 0);
    EXPECT_FALSE(isnan(summer.transit));
    // Midwinter: clamped to a zero-length day and flagged.
    SunEvents winter = Sun(2000, 12, 21, 70, 15.59, 1);
    EXPECT_EQ(winter.noRise, kSunDoesNotRise);
    EXPECT_DOUBLE_EQ(winter.rise, winter.transit);
    EXPECT_DOUBLE_EQ(winter.set, winter.transit);
}

// Times are local hours with decimals, so 17.9040 is a little after 17:54.
struct WorkedExample {
    const char* name;
    double latitude, longitude, timeZone;
    int year, month, day;
    double fajr, sunrise, zuhr, asr, maghrib, isha;
};

TEST(PrayerTimes, WorkedExamplesToFourDecimals) {
    const WorkedExample cases[] = {
        {"default place", 45.49, 15.59, 1, 2000, 1, 1, 5.7564, 7.6313, 12.0259, 14.1113, 16.4040, 17.9040},
        {"Mecca", 21.42, 39.83, 3, 2000, 3, 20, 5.1004, 6.3883, 12.4918, 15.9029, 18.5790, 20.0790},
    };
    for (const WorkedExample& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1, a value the routine is not expected to return, shows that the status was
        // really set.
        int status = -1;
        PrayerTimes t = Times(c.year, c.month, c.day, Settings(c.latitude, c.longitude, c.timeZone), &status);
        EXPECT_EQ(status, 1);
        // Within one unit of the fourth decimal: the sunrise is quoted cut, not rounded.
        EXPECT_NEAR(t.fajr, c.fajr, 1e-4);
        EXPECT_NEAR(t.sunrise, c.sunrise, 1e-4);
        EXPECT_NEAR(t.zuhr, c.zuhr, 1e-4);
        EXPECT_NEAR(t.asr, c.asr, 1e-4);
        EXPECT_NEAR(t.maghrib, c.maghrib, 1e-4);
        EXPECT_NEAR(t.isha, c.isha, 1e-4);
    }
}

// The margin is added to the sun's own times: the set of 16.387563 becomes a maghrib of 16.403951.
// Isha is counted from that maghrib, so it contains the margin once and must not get it again.
TEST(PrayerTimes, NoonAndSunsetCarryTheSafetyMarginSunriseDoesNot) {
    PrayerSettings s = Settings(45.49, 15.59, 1);
    SunEvents e = Sun(2000, 1, 1, 45.49, 15.59, 1);
    PrayerTimes t = Times(2000, 1, 1, s);
    EXPECT_DOUBLE_EQ(t.zuhr, e.transit + s.safety);
    EXPECT_DOUBLE_EQ(t.sunrise, e.rise);
    EXPECT_DOUBLE_EQ(t.maghrib, e.set + s.safety);
    EXPECT_DOUBLE_EQ(t.isha, t.maghrib + 1.5);
}

TEST(PrayerTimes, HeightWidensTheDayOnlyBelowTheCorrectionLatitude) {
    struct {
        double latitude, longitude, timeZone;
        int month;
        bool corrected;
    } cases[] = {{21.42, 39.83, 3, 3, true}, {0.0, 30.0, 2, 6, true},     {-33.9, 18.4, 2, 12, true},
                 {45.20, 15.59, 1, 1, true}, {45.49, 15.59, 1, 1, false}, {-46.0, 170.0, 12, 6, false}};
    // The cases place the limit between 45.20 and 45.49 degrees and ignore the sign of the
    // latitude. Below it, 300 against 0 must move sunrise, sunset and dawn by more than 0.005
    // hours, or 18 seconds; above it the height has no effect, and noon stays put in both.
    for (auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        PrayerSettings raised = Settings(c.latitude, c.longitude, c.timeZone);
        PrayerSettings level = raised;
        level.westHeight = level.eastHeight = 0.0;
        PrayerTimes high = Times(2000, c.month, 15, raised);
        PrayerTimes flat = Times(2000, c.month, 15, level);
        EXPECT_DOUBLE_EQ(high.zuhr, flat.zuhr);
        if (c.corrected) {
            EXPECT_LT(high.sunrise, flat.sunrise - 0.005);
            EXPECT_GT(high.maghrib, flat.maghrib + 0.005);
            EXPECT_LT(high.fajr, flat.fajr - 0.005);
        } else {
            EXPECT_DOUBLE_EQ(high.sunrise, flat.sunrise);
            EXPECT_DOUBLE_EQ(high.maghrib, flat.maghrib);
            EXPECT_DOUBLE_EQ(high.fajr, flat.fajr);
        }
    }
}

// Dawn from the night fraction: rise - r * (24 - set + rise).
double NightFractionDawn(const SunEvents& e, double ratio) { return e.rise - ratio * (24.0 - e.set + e.rise); }

TEST(PrayerTimes, SixtyNorthAtMidsummerTakesDawnFromTheNightFraction) {
    PrayerSettings s = Settings(60, 15.59, 1);
    double ratio = SolsticeFajrRatio(2000, 6, 21, s);
    // The 21 June reference serves every day of the year.
    const int days[][2] = {{6, 21}, {7, 1}, {5, 25}};
    // The ratio is taken once from the solstice, but the night it divides is that of the day
    // itself at 60 degrees. The substitute latitude enters through the ratio alone, so sunrise
    // stays the local one.
    for (auto& d : days) {
        SCOPED_TRACE(d[1]);
        SunEvents e = Sun(2000, d[0], d[1], 60, 15.59, 1);
        PrayerTimes t = Times(2000, d[0], d[1], s);
        ASSERT_FALSE(isnan(t.fajr));
        EXPECT_NEAR(t.fajr, NightFractionDawn(e, ratio), 1e-12);
        EXPECT_DOUBLE_EQ(t.sunrise, e.rise);
    }
}

TEST(PrayerTimes, SolsticeRatioIsDawnToSunriseOverTheNightAtFortyFive) {
    PrayerSettings s = Settings(60, 15.59, 1);
    SunEvents e = ComputeSunEvents(2000, 6, 21, s.longitude, kPi / 4, s.timeZone);
    // The hour angle at which the sun stands fajrAngle below the horizon. Half a turn is 12 hours,
    // hence the factor 12 / kPi; the margin is subtracted in this reference dawn, whereas a dawn
    // taken directly from the angle has it added.
    double cosH = (sin(-s.fajrAngle) - sin(kPi / 4) * sin(e.declination)) / (cos(kPi / 4) * cos(e.declination));
    double dawn = e.transit - acos(cosH) * 12.0 / kPi - s.safety;
    double expected = (e.rise - dawn) / ((24.0 - e.set) + e.rise);
    EXPECT_NEAR(SolsticeFajrRatio(2000, 6, 21, s), expected, 1e-12);
    EXPECT_GT(expected, 0.25);
    EXPECT_LT(expected, 0.45);
}

TEST(PrayerTimes, SeventyNorthBorrowsTheSunOfFortyFive) {
    PrayerSettings s = Settings(70, 15.59, 1);
    struct {
        int month;
        bool nightFraction;
    } cases[] = {{6, true}, {12, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.month);
        // At 70 degrees all six times come from the sun at 45, which also avoids the NaN of
        // midsummer and the zero-length day of midwinter.
        SunEvents sub = ComputeSunEvents(2000, c.month, 21, s.longitude, kPi / 4, s.timeZone);
        PrayerTimes t = Times(2000, c.month, 21, s);
        EXPECT_DOUBLE_EQ(t.sunrise, sub.rise);
        EXPECT_DOUBLE_EQ(t.zuhr, sub.transit + s.safety);
        EXPECT_DOUBLE_EQ(t.maghrib, sub.set + s.safety);
        EXPECT_DOUBLE_EQ(t.isha, t.maghrib + 1.5);
        // The sun's height at asr, when a shadow is its noon length plus one object height. With a
        // declination of 0 the noon shadow equals the height, so the angle is atan(1 / 2), about
        // 26.6 degrees.
        double shadow = atan(1.0 / (1.0 + tan(fabs(kPi / 4 - sub.declination))));
        double k = cos(kPi / 4) * cos(sub.declination);
        double cosAsr = (sin(shadow) - sin(kPi / 4) * sin(sub.declination)) / k;
        EXPECT_NEAR(t.asr, sub.transit + acos(cosAsr) * 12.0 / kPi + s.safety, 1e-9);
        if (c.nightFraction) {
            // On 21 June the ratio and the night share one sun, so this gives back the angle dawn
            // minus the margin. It is two margins earlier than the other formula, about 0.033
            // hours, so the tolerance tells the two branches apart.
            EXPECT_NEAR(t.fajr, NightFractionDawn(sub, SolsticeFajrRatio(2000, 6, 21, s)), 1e-12);
        } else {
            double cosFajr = (sin(-s.fajrAngle) - sin(kPi / 4) * sin(sub.declination)) / k;
            EXPECT_NEAR(t.fajr, sub.transit - acos(cosFajr) * 12.0 / kPi + s.safety, 1e-9);
        }
        for (double v : {t.fajr, t.sunrise, t.zuhr, t.asr, t.maghrib, t.isha}) EXPECT_FALSE(isnan(v));
    }
}

TEST(PrayerTimes, SouthernLatitudesUseMinusFortyFiveAndTheDecemberReference) {
    PrayerSettings polar = Settings(-70, 15.59, 1);
    SunEvents sub = ComputeSunEvents(2000, 6, 21, polar.longitude, -kPi / 4, polar.timeZone);
    PrayerTimes t = Times(2000, 6, 21, polar);
    EXPECT_DOUBLE_EQ(t.sunrise, sub.rise);
    EXPECT_DOUBLE_EQ(t.maghrib, sub.set + polar.safety);
    // With +45 instead of -45 the June day would be longer than 12 hours, so this catches a lost
    // sign.
    EXPECT_LT(t.maghrib - t.sunrise, 12.0);  // southern winter, not the northern summer

    PrayerSettings s = Settings(-60, 15.59, 1);
    double december = SolsticeFajrRatio(2000, 12, 21, s);
    double june = SolsticeFajrRatio(2000, 6, 21, s);
    // If the two references were nearly equal, the check below could not tell which one was used.
    ASSERT_GT(fabs(december - june), 0.01);
    SunEvents e = Sun(2000, 12, 10, -60, 15.59, 1);
    EXPECT_NEAR(Times(2000, 12, 10, s).fajr, NightFractionDawn(e, december), 1e-12);
}

TEST(PrayerTimes, WestLongitudeWithNegativeZoneGivesNoonNearTwelve) {
    PrayerSettings s = Settings(40, -74, -5);
    for (int month = 1; month <= 12; month++) {
        PrayerTimes t = Times(2000, month, 15, s);
        // Noon is near 12 - 5 + 74 / 15 = 11.93, and the equation of time moves it by up to about
        // 0.27 hours, which fits in 0.35. A wrong longitude sign would shift it by almost ten
        // hours.
        EXPECT_NEAR(t.zuhr, 12.0, 0.35) << "month " << month;
        EXPECT_LT(t.sunrise, t.zuhr);
        EXPECT_GT(t.maghrib, t.asr);
    }
}

TEST(PrayerTimes, LateSunsetsLeaveIshaPastMidnightUnwrapped) {
    // 65 N at 20 W with a zone one hour east: the sun sets after midnight.
    PrayerTimes t = Times(2000, 6, 21, Settings(65, -20, 1));
    EXPECT_GT(t.maghrib, 24.0);
    EXPECT_GT(t.isha, 25.5);
    EXPECT_LT(t.isha, 48.0);
    EXPECT_DOUBLE_EQ(t.isha, t.maghrib + 1.5);
}

TEST(PrayerTimes, DawnIsNaNJustBelowFortyEightNearMidsummer) {
    struct {
        double latitude;
        int month, day;
        bool nan;
    } cases[] = {{47.9, 6, 21, true},   {47.7, 6, 18, true},  {48.0, 6, 21, true},  {47.9, 12, 21, false},
                 {48.01, 6, 21, false}, {47.4, 6, 21, false}, {45.49, 6, 21, false}};
    // At midsummer the sun sinks to about 90 - latitude - 23.4 degrees below the horizon: 18.7 at
    // 47.9, short of the 19 needed, but 19.2 at 47.4. Above 48 the night fraction takes over, and
    // exactly 48.0 still uses the angle.
    for (auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        PrayerTimes t = Times(2000, c.month, c.day, Settings(c.latitude, 15.59, 1));
        EXPECT_EQ((bool)isnan(t.fajr), c.nan);
        for (double v : {t.sunrise, t.zuhr, t.asr, t.maghrib, t.isha}) EXPECT_FALSE(isnan(v));
    }
}

TEST(PrayerTimes, MissingAsrAngleFallsBackToThreeAndAHalfHours) {
    // A negative shadow factor asks for a sun higher than it stands at noon.
    PrayerSettings s = Settings(45.49, 15.59, 1);
    // The noon zenith distance is about 68.6 degrees with a tangent near 2.55, so the factor asks
    // for atan(1 / 2.05), about 26 degrees, while the sun reaches just 21.4. The 3.5 hours are
    // counted from zuhr, which already has its margin.
    s.asrFactor = -0.5;
    int status = -1;
    PrayerTimes t = Times(2000, 1, 1, s, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(t.asr, t.zuhr + 3.5, 1e-12);

    s.asrFactor = 1.0;
    Times(2000, 1, 1, s, &status);
    EXPECT_EQ(status, 1);
}

TEST(PrayerTimes, NegativeTransitIsMovedIntoTheDay) {
    // Far east with a far west zone: the raw transit falls before midnight.
    PrayerSettings s = Settings(10, 170, -12);
    SunEvents e = Sun(2000, 3, 1, 10, 170, -12);
    // The raw noon is near 12 - 12 - 170 / 15 = -11.3. ComputeSunEvents leaves it negative and
    // ComputePrayerTimes adds the 24 hours, so code using the sun events directly must expect
    // values below 0.
    ASSERT_LT(e.transit, 0.0);
    EXPECT_NEAR(Times(2000, 3, 1, s).zuhr, e.transit + 24.0 + s.safety, 1e-12);
}

}  // namespace
