// The published prayer-time methods against a reference of the test's own
// (solar_reference.h): every time within a minute, at places from Makkah to
// the midnight sun of Tromso, by every method, Asr school and high-latitude
// rule.
#include "prayer_methods.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "method_reference.h"

namespace {

const double kSecondsPerHour = 3600.0;
const double kToleranceSeconds = 60.0;

struct Place {
    const char* name;
    double latitude, longitude, zoneHours;
    int year, month, day;
    bool ramadan;  // by the Umm al-Qura calendar
};

const Place kPlaces[] = {
    {"Makkah, winter", 21.4225, 39.8262, 3, 2024, 1, 15, false},
    {"Makkah, in Ramadan 1445", 21.4225, 39.8262, 3, 2024, 3, 20, true},
    {"Makkah, summer", 21.4225, 39.8262, 3, 2024, 6, 21, false},
    {"Cairo, winter", 30.0444, 31.2357, 2, 2024, 1, 10, false},
    {"Cairo, summer time", 30.0444, 31.2357, 3, 2024, 7, 10, false},
    {"Karachi", 24.8607, 67.0011, 5, 2024, 9, 1, false},
    {"Delhi, April", 28.6139, 77.2090, 5.5, 2024, 4, 15, false},
    {"Delhi, December", 28.6139, 77.2090, 5.5, 2024, 12, 1, false},
    {"Tehran", 35.6892, 51.3890, 3.5, 2024, 5, 1, false},
    {"Tehran, winter", 35.6892, 51.3890, 3.5, 2025, 1, 20, false},
    {"Kathmandu", 27.7172, 85.3240, 5.75, 2024, 10, 10, false},
    {"London, June", 51.5074, -0.1278, 1, 2024, 6, 5, false},
    {"London, December", 51.5074, -0.1278, 0, 2024, 12, 21, false},
    {"Oslo, June", 59.9139, 10.7522, 2, 2024, 6, 21, false},
    {"Oslo, December", 59.9139, 10.7522, 1, 2024, 12, 21, false},
    {"New York, before the March change", 40.7128, -74.0060, -5, 2024, 3, 9, false},
    {"New York, after the March change", 40.7128, -74.0060, -4, 2024, 3, 11, true},
    {"Jakarta", -6.2088, 106.8456, 7, 2024, 2, 1, false},
    {"Jakarta, in Ramadan 1446", -6.2088, 106.8456, 7, 2025, 3, 15, true},
    {"Sydney, before the April change", -33.8688, 151.2093, 11, 2024, 4, 6, true},
    {"Sydney, after the April change", -33.8688, 151.2093, 10, 2024, 4, 8, true},
    {"Sydney, midwinter", -33.8688, 151.2093, 10, 2024, 6, 21, false},
    {"Tromso, April", 69.6492, 18.9553, 2, 2024, 4, 15, false},
    {"Tromso, August", 69.6492, 18.9553, 2, 2024, 8, 15, false},
    {"Tromso, the last night before the midnight sun", 69.6492, 18.9553, 2, 2024, 5, 16, false},
    {"Tromso, the first day without a sunset", 69.6492, 18.9553, 2, 2024, 5, 17, false},
    {"Tromso, polar night", 69.6492, 18.9553, 1, 2024, 12, 21, false},
};

const char* const kTimeNames[] = {"fajr", "sunrise", "zuhr", "asr", "maghrib", "isha"};

void Unpack(const PrayerTimes& t, double (&out)[6]) {
    const double values[6] = {t.fajr, t.sunrise, t.zuhr, t.asr, t.maghrib, t.isha};
    memcpy(out, values, sizeof values);
}

TEST(PublishedMethods, EveryTimeWithinAMinuteOfTheReference) {
    double worstSeconds[kPrayerMethodCount] = {};
    int compared = 0, ruleCases[kHighLatitudeRuleCount] = {};
    for (const Place& p : kPlaces)
        for (const reference::PublishedMethod& m : reference::kPublished)
            for (int school = 0; school < kAsrSchoolCount; school++)
                for (int rule = 0; rule < kHighLatitudeRuleCount; rule++) {
                    SCOPED_TRACE(testing::Message() << p.name << ", " << PrayerMethodNames[m.method] << ", "
                                                    << AsrSchoolNames[school] << ", " << HighLatitudeRuleNames[rule]);
                    const PrayerPlace place = {p.latitude, p.longitude, p.zoneHours};
                    double got[6], want[6];
                    Unpack(ComputeMethodPrayerTimes(m.method, school, rule, place, p.year, p.month, p.day), got);
                    reference::MethodTimes r =
                        reference::TimesByMethod(m, school == kAsrHanafi ? 2.0 : 1.0, rule, p.latitude, p.longitude,
                                                 p.zoneHours, p.year, p.month, p.day, p.ramadan);
                    Unpack(r.times, want);
                    if (r.ruleUsed) ruleCases[rule]++;
                    for (int i = 0; i < 6; i++) {
                        SCOPED_TRACE(kTimeNames[i]);
                        ASSERT_EQ((bool)isnan(got[i]), (bool)isnan(want[i])) << got[i] << " against " << want[i];
                        if (isnan(want[i])) continue;
                        double seconds = fabs(got[i] - want[i]) * kSecondsPerHour;
                        EXPECT_LE(seconds, kToleranceSeconds) << got[i] << " against " << want[i];
                        worstSeconds[m.method] = std::max(worstSeconds[m.method], seconds);
                        compared++;
                    }
                }
    // Not a test that passes by comparing nothing.
    EXPECT_GT(compared, 2500);
    for (int rule = 0; rule < kHighLatitudeRuleCount; rule++)
        EXPECT_GT(ruleCases[rule], 20) << HighLatitudeRuleNames[rule];
    std::string summary = "worst difference from the reference, seconds:";
    for (const reference::PublishedMethod& m : reference::kPublished) {
        char item[32];
        snprintf(item, sizeof item, " %.1f", worstSeconds[m.method]);
        summary += item;
    }
    printf("%s (%d times compared)\n", summary.c_str(), compared);
}

TEST(PublishedMethods, HighLatitudeRulesDifferWhereDawnNeverComes) {
    // Tromso in August: the sun stays above -7 degrees, no method's dawn comes.
    const PrayerPlace tromso = {69.6492, 18.9553, 2};
    for (const reference::PublishedMethod& m : reference::kPublished) {
        SCOPED_TRACE(PrayerMethodNames[m.method]);
        PrayerTimes middle =
            ComputeMethodPrayerTimes(m.method, kAsrShafii, kHighLatitudeMiddleOfNight, tromso, 2024, 8, 15);
        PrayerTimes seventh =
            ComputeMethodPrayerTimes(m.method, kAsrShafii, kHighLatitudeSeventhOfNight, tromso, 2024, 8, 15);
        PrayerTimes angle =
            ComputeMethodPrayerTimes(m.method, kAsrShafii, kHighLatitudeAngleBased, tromso, 2024, 8, 15);
        // A seventh of the night before sunrise is later than any angle share (18 / 60 and the like) and the middle.
        EXPECT_LT(middle.fajr, angle.fajr);
        EXPECT_LT(angle.fajr, seventh.fajr);
        EXPECT_LT(seventh.fajr, seventh.sunrise);
    }
}

TEST(PublishedMethods, UnderTheMidnightSunOnlyNoonAndAsrExist) {
    const PrayerPlace tromso = {69.6492, 18.9553, 2};
    for (const reference::PublishedMethod& m : reference::kPublished)
        for (int rule = 0; rule < kHighLatitudeRuleCount; rule++) {
            SCOPED_TRACE(testing::Message() << PrayerMethodNames[m.method] << ", " << HighLatitudeRuleNames[rule]);
            PrayerTimes t = ComputeMethodPrayerTimes(m.method, kAsrShafii, rule, tromso, 2024, 6, 21);
            EXPECT_TRUE(isnan(t.fajr));
            EXPECT_TRUE(isnan(t.sunrise));
            EXPECT_TRUE(isnan(t.maghrib));
            EXPECT_TRUE(isnan(t.isha));
            EXPECT_NEAR(t.zuhr, 12.0 - 18.9553 / 15.0 + 2.0, 0.1);
            EXPECT_GT(t.asr, t.zuhr + 2.0);
            EXPECT_LT(t.asr, t.zuhr + 6.0);
        }
}

TEST(PublishedMethods, DelhiNoonInAprilIsNearTwentyPastTwelve) {
    const PrayerPlace delhi = {28.6139, 77.2090, 5.5};
    for (const reference::PublishedMethod& m : reference::kPublished) {
        PrayerTimes t = ComputeMethodPrayerTimes(m.method, kAsrShafii, kHighLatitudeAngleBased, delhi, 2024, 4, 15);
        EXPECT_NEAR(t.zuhr, 12.0 + 20.0 / 60.0, 3.0 / 60.0) << PrayerMethodNames[m.method];
    }
}

// Sunrise and sunset in London at the winter solstice as the almanacs give them, 08:04 and 15:53.
TEST(PublishedMethods, LondonWinterSolsticeMatchesTheAlmanac) {
    const PrayerPlace london = {51.5074, -0.1278, 0};
    PrayerTimes t =
        ComputeMethodPrayerTimes(kMethodMuslimWorldLeague, kAsrShafii, kHighLatitudeAngleBased, london, 2024, 12, 21);
    EXPECT_NEAR(t.sunrise, 8.0 + 4.0 / 60.0, 1.5 / 60.0);
    EXPECT_NEAR(t.maghrib, 15.0 + 53.0 / 60.0, 1.5 / 60.0);
}

TEST(PublishedMethods, UmmAlQuraIshaWaitsLongerInRamadan) {
    const PrayerPlace makkah = {21.4225, 39.8262, 3};
    struct {
        int year, month, day;
        double minutes;
    } cases[] = {{2024, 3, 10, 90}, {2024, 3, 11, 120}, {2024, 4, 9, 120}, {2024, 4, 10, 90}, {2025, 3, 1, 120}};
    for (auto& c : cases) {
        PrayerTimes t = ComputeMethodPrayerTimes(kMethodUmmAlQura, kAsrShafii, kHighLatitudeAngleBased, makkah, c.year,
                                                 c.month, c.day);
        EXPECT_NEAR((t.isha - t.maghrib) * 60.0, c.minutes, 1e-9) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(PublishedMethods, HanafiAsrComesLater) {
    for (const Place& p : kPlaces) {
        const PrayerPlace place = {p.latitude, p.longitude, p.zoneHours};
        for (int method = 0; method < kPrayerMethodCount; method++) {
            PrayerTimes shafii =
                ComputeMethodPrayerTimes(method, kAsrShafii, kHighLatitudeAngleBased, place, p.year, p.month, p.day);
            PrayerTimes hanafi =
                ComputeMethodPrayerTimes(method, kAsrHanafi, kHighLatitudeAngleBased, place, p.year, p.month, p.day);
            if (isnan(shafii.asr)) {  // the polar night casts no shadow
                EXPECT_TRUE(isnan(hanafi.asr)) << p.name;
                continue;
            }
            EXPECT_GT(hanafi.asr, shafii.asr + 0.3) << p.name << ", " << PrayerMethodNames[method];
        }
    }
}

TEST(ClassicMethod, IsTheClassicComputationUnchanged) {
    for (const Place& p : kPlaces)
        for (int rule = 0; rule < kHighLatitudeRuleCount; rule++) {
            const PrayerPlace place = {p.latitude, p.longitude, p.zoneHours};
            PrayerSettings settings = ClassicPrayerSettings(place, kAsrShafii);
            EXPECT_EQ(settings.asrFactor, 1.0);
            EXPECT_EQ(ClassicPrayerSettings(place, kAsrHanafi).asrFactor, 2.0);
            PrayerTimes expected,
                got = ComputeMethodPrayerTimes(kMethodClassic, kAsrShafii, rule, place, p.year, p.month, p.day);
            ComputePrayerTimes(p.year, p.month, p.day, settings, &expected);
            EXPECT_EQ(memcmp(&got, &expected, sizeof got), 0) << p.name;
        }
}

TEST(PrayerMethodNames, EveryChoiceHasAName) {
    for (const char* name : PrayerMethodNames) EXPECT_GT(strlen(name), 5u);
    EXPECT_STREQ(PrayerMethodNames[kMethodMuslimWorldLeague], "Muslim World League (18 / 17)");
    EXPECT_STREQ(AsrSchoolNames[kAsrShafii], "Shafi'i, Maliki, Hanbali (shadow 1)");
    EXPECT_STREQ(AsrSchoolNames[kAsrHanafi], "Hanafi (shadow 2)");
    for (const char* name : HighLatitudeRuleNames) EXPECT_GT(strlen(name), 5u);
}

}  // namespace
