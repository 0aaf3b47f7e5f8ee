// Time zones as Windows states them: reading the registry's TZI value, and the
// offset of the local clock on either side of each change.
#include "zone_rules.h"

#include <gtest/gtest.h>
#include <stdint.h>

#include <vector>

namespace {

struct SystemTime {
    int year, month, weekday, day, hour, minute, second, millisecond;
};

struct ZoneInformation {
    int bias, standardBias, daylightBias;
    SystemTime standardDate, daylightDate;
};

void PutLittleEndian(std::vector<unsigned char>* bytes, uint32_t value, int size) {
    for (int i = 0; i < size; i++) bytes->push_back((unsigned char)(value >> (8 * i)));
}

// REG_TZI_FORMAT as the registry stores it.
std::vector<unsigned char> TziBytes(const ZoneInformation& z) {
    std::vector<unsigned char> bytes;
    for (int value : {z.bias, z.standardBias, z.daylightBias}) PutLittleEndian(&bytes, (uint32_t)value, 4);
    for (const SystemTime& t : {z.standardDate, z.daylightDate})
        for (int value : {t.year, t.month, t.weekday, t.day, t.hour, t.minute, t.second, t.millisecond})
            PutLittleEndian(&bytes, (uint32_t)value, 2);
    return bytes;
}

const SystemTime kNoChange = {0, 0, 0, 0, 0, 0, 0, 0};

// The values Windows ships for these zones.
const ZoneInformation kWestEurope = {-60, 0, -60, {0, 10, 0, 5, 3, 0, 0, 0}, {0, 3, 0, 5, 2, 0, 0, 0}};
const ZoneInformation kEasternUs = {300, 0, -60, {0, 11, 0, 1, 2, 0, 0, 0}, {0, 3, 0, 2, 2, 0, 0, 0}};
const ZoneInformation kEasternAustralia = {-600, 0, -60, {0, 4, 0, 1, 3, 0, 0, 0}, {0, 10, 0, 1, 2, 0, 0, 0}};
const ZoneInformation kIndia = {-330, 0, -60, kNoChange, kNoChange};
const ZoneInformation kNepal = {-345, 0, -60, kNoChange, kNoChange};
const ZoneInformation kIran = {-210, 0, -60, kNoChange, kNoChange};  // without daylight saving since 2022
// Chile changes at the end of a Saturday, stated as 23:59:59.999.
const ZoneInformation kChile = {240, 0, -60, {0, 4, 6, 1, 23, 59, 59, 999}, {0, 9, 6, 1, 23, 59, 59, 999}};

ZoneRules Rules(const ZoneInformation& z) {
    std::vector<unsigned char> bytes = TziBytes(z);
    ZoneRules rules = {};
    EXPECT_TRUE(ReadZoneRules(bytes.data(), bytes.size(), &rules));
    return rules;
}

TEST(ReadZoneRules, TakesTheRegistryValueFieldByField) {
    ZoneRules rules = Rules(kEasternAustralia);
    EXPECT_EQ(rules.biasMinutes, -600);
    EXPECT_EQ(rules.standardBias, 0);
    EXPECT_EQ(rules.daylightBias, -60);
    const ZoneTransition standard = {0, 4, 0, 1, 3, 0}, daylight = {0, 10, 0, 1, 2, 0};
    for (auto pair : {std::make_pair(rules.standardStart, standard), std::make_pair(rules.daylightStart, daylight)}) {
        EXPECT_EQ(pair.first.year, pair.second.year);
        EXPECT_EQ(pair.first.month, pair.second.month);
        EXPECT_EQ(pair.first.weekday, pair.second.weekday);
        EXPECT_EQ(pair.first.week, pair.second.week);
        EXPECT_EQ(pair.first.hour, pair.second.hour);
        EXPECT_EQ(pair.first.minute, pair.second.minute);
    }
    EXPECT_TRUE(ZoneHasDaylightSaving(rules));
    EXPECT_EQ(ZoneStandardOffsetMinutes(rules), 600);
}

TEST(ReadZoneRules, AcceptsGoodValuesAndRefusesDamagedOnes) {
    ZoneInformation withYear = kWestEurope;
    withYear.standardDate = {2024, 10, 0, 27, 3, 0, 0, 0};
    withYear.daylightDate = {2024, 3, 0, 31, 2, 0, 0, 0};
    ZoneInformation badMonth = kWestEurope, badWeek = kWestEurope, weekZero = kEasternUs, badWeekday = kEasternUs,
                    badHour = kWestEurope, badMinute = kWestEurope, badSecond = kEasternUs, badMillisecond = kEasternUs,
                    badAbsoluteDay = withYear, oneSided = kWestEurope, hugeBias = kIndia, hugeDaylight = kWestEurope,
                    overflowingBias = kIndia;
    badMonth.daylightDate.month = 13;
    badWeek.standardDate.day = 6;
    weekZero.daylightDate.day = 0;
    badWeekday.standardDate.weekday = 7;
    badHour.daylightDate.hour = 24;
    badMinute.standardDate.minute = 60;
    badSecond.daylightDate.second = 60;
    badMillisecond.standardDate.millisecond = 1000;
    badAbsoluteDay.daylightDate = {2023, 2, 0, 29, 2, 0, 0, 0};  // 2023 is no leap year
    oneSided.standardDate = kNoChange;
    hugeBias.bias = 19 * 60;
    hugeDaylight.daylightBias = -19 * 60;
    overflowingBias.standardBias = INT32_MIN;

    std::vector<unsigned char> europe = TziBytes(kWestEurope);
    std::vector<unsigned char> shortValue(europe.begin(), europe.end() - 1);
    std::vector<unsigned char> longValue = europe;
    longValue.push_back(0);
    ZoneInformation leapDay = withYear;
    leapDay.daylightDate = {2024, 2, 0, 29, 2, 0, 0, 0};

    struct {
        const char* name;
        std::vector<unsigned char> bytes;
        bool good;
    } cases[] = {
        {"western Europe", europe, true},
        {"eastern US", TziBytes(kEasternUs), true},
        {"eastern Australia", TziBytes(kEasternAustralia), true},
        {"India", TziBytes(kIndia), true},
        {"Nepal", TziBytes(kNepal), true},
        {"Iran", TziBytes(kIran), true},
        {"Chile, a second before midnight", TziBytes(kChile), true},
        {"absolute dates", TziBytes(withYear), true},
        {"absolute 29 February of a leap year", TziBytes(leapDay), true},
        {"empty", {}, false},
        {"one byte short", shortValue, false},
        {"one byte long", longValue, false},
        {"month 13", TziBytes(badMonth), false},
        {"week 6", TziBytes(badWeek), false},
        {"week 0", TziBytes(weekZero), false},
        {"weekday 7", TziBytes(badWeekday), false},
        {"hour 24", TziBytes(badHour), false},
        {"minute 60", TziBytes(badMinute), false},
        {"second 60", TziBytes(badSecond), false},
        {"millisecond 1000", TziBytes(badMillisecond), false},
        {"29 February 2023", TziBytes(badAbsoluteDay), false},
        {"daylight start without an end", TziBytes(oneSided), false},
        {"bias of 19 hours", TziBytes(hugeBias), false},
        {"daylight shift of 19 hours", TziBytes(hugeDaylight), false},
        {"standard bias at the edge of a LONG", TziBytes(overflowingBias), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoneRules untouched = FixedOffsetZone(123);
        ZoneRules rules = untouched;
        EXPECT_EQ(ReadZoneRules(c.bytes.data(), c.bytes.size(), &rules), c.good);
        if (!c.good) {
            EXPECT_EQ(rules.biasMinutes, untouched.biasMinutes) << "a refused value changed the rules";
        }
    }
    ZoneRules rules;
    EXPECT_FALSE(ReadZoneRules(nullptr, kZoneInformationSize, &rules));
}

TEST(FixedOffsetZone, HasNoDaylightSavingAndTheWindowsSign) {
    for (int minutesEast : {0, 60, -300, 330, 345, 210, -570, 840}) {
        ZoneRules zone = FixedOffsetZone(minutesEast);
        EXPECT_EQ(zone.biasMinutes, -minutesEast);
        EXPECT_FALSE(ZoneHasDaylightSaving(zone));
        EXPECT_EQ(ZoneOffsetMinutes(zone, 2024, 7, 1, 720), minutesEast);
    }
}

int Minute(int hour, int minute) { return hour * 60 + minute; }

TEST(ZoneOffsetMinutes, EachSideOfEachChange) {
    ZoneRules withYear = Rules({-60, 0, -60, {2024, 10, 0, 27, 3, 0, 0, 0}, {2024, 3, 0, 31, 2, 0, 0, 0}});
    struct {
        const char* name;
        ZoneRules zone;
        int year, month, day, minuteOfDay, minutesEast;
    } cases[] = {
        // Last Sunday of March at 02:00 and of October at 03:00 summer time (02:00 standard).
        {"Europe, winter", Rules(kWestEurope), 2024, 1, 15, Minute(12, 0), 60},
        {"Europe, before the spring change", Rules(kWestEurope), 2024, 3, 31, Minute(1, 59), 60},
        {"Europe, at the spring change", Rules(kWestEurope), 2024, 3, 31, Minute(2, 0), 120},
        {"Europe, the Sunday before", Rules(kWestEurope), 2024, 3, 24, Minute(12, 0), 60},
        {"Europe 2025, last Sunday the 30th", Rules(kWestEurope), 2025, 3, 30, Minute(2, 0), 120},
        {"Europe 2025, the day before", Rules(kWestEurope), 2025, 3, 29, Minute(23, 0), 60},
        {"Europe 2026, a month of five Sundays", Rules(kWestEurope), 2026, 3, 29, Minute(2, 0), 120},
        {"Europe 2026, its fourth Sunday", Rules(kWestEurope), 2026, 3, 22, Minute(12, 0), 60},
        {"Europe, summer", Rules(kWestEurope), 2024, 7, 1, Minute(12, 0), 120},
        {"Europe, before the autumn change", Rules(kWestEurope), 2024, 10, 27, Minute(1, 59), 120},
        {"Europe, at the autumn change", Rules(kWestEurope), 2024, 10, 27, Minute(2, 0), 60},
        // Second Sunday of March, first of November.
        {"New York, before the change", Rules(kEasternUs), 2024, 3, 10, Minute(1, 59), -300},
        {"New York, at the change", Rules(kEasternUs), 2024, 3, 10, Minute(2, 0), -240},
        {"New York, first Sunday of March", Rules(kEasternUs), 2024, 3, 3, Minute(12, 0), -300},
        {"New York 2025", Rules(kEasternUs), 2025, 3, 9, Minute(12, 0), -240},
        {"New York 2025, the day before", Rules(kEasternUs), 2025, 3, 8, Minute(12, 0), -300},
        {"New York, before the autumn change", Rules(kEasternUs), 2024, 11, 3, Minute(0, 59), -240},
        {"New York, at the autumn change", Rules(kEasternUs), 2024, 11, 3, Minute(1, 0), -300},
        // First Sunday of April at 03:00 summer time, first Sunday of October at 02:00.
        {"Sydney, summer at new year", Rules(kEasternAustralia), 2024, 1, 1, Minute(0, 0), 660},
        {"Sydney, before the April change", Rules(kEasternAustralia), 2024, 4, 7, Minute(1, 59), 660},
        {"Sydney, at the April change", Rules(kEasternAustralia), 2024, 4, 7, Minute(2, 0), 600},
        {"Sydney, winter", Rules(kEasternAustralia), 2024, 7, 1, Minute(12, 0), 600},
        {"Sydney, before the October change", Rules(kEasternAustralia), 2024, 10, 6, Minute(1, 59), 600},
        {"Sydney, at the October change", Rules(kEasternAustralia), 2024, 10, 6, Minute(2, 0), 660},
        {"Sydney, new year's eve", Rules(kEasternAustralia), 2024, 12, 31, Minute(23, 59), 660},
        // Saturday 6 April 2024 at 23:59 Chile time, in standard time 22:59.
        {"Chile, before the April change", Rules(kChile), 2024, 4, 6, Minute(22, 58), -180},
        {"Chile, at the April change", Rules(kChile), 2024, 4, 6, Minute(22, 59), -240},
        {"India", Rules(kIndia), 2024, 6, 1, Minute(12, 0), 330},
        {"Nepal", Rules(kNepal), 2024, 6, 1, Minute(12, 0), 345},
        {"Tehran in March", Rules(kIran), 2024, 3, 25, Minute(12, 0), 210},
        {"Tehran in summer", Rules(kIran), 2024, 7, 1, Minute(12, 0), 210},
        // Minutes beyond the day run into the next or the previous one.
        {"Europe, 26:00 of the day before", Rules(kWestEurope), 2024, 3, 30, Minute(26, 0), 120},
        {"Europe, 25:59 of the day before", Rules(kWestEurope), 2024, 3, 30, Minute(25, 59), 60},
        {"Europe, -22:00 of the day after", Rules(kWestEurope), 2024, 4, 1, -Minute(22, 0), 120},
        {"Europe, -22:01 of the day after", Rules(kWestEurope), 2024, 4, 1, -Minute(22, 1), 60},
        {"Sydney, 24:30 of new year's eve", Rules(kEasternAustralia), 2024, 12, 31, Minute(24, 30), 660},
        // An absolute date holds for its own year only.
        {"absolute, in its year", withYear, 2024, 7, 1, Minute(12, 0), 120},
        {"absolute, the morning of the change", withYear, 2024, 3, 31, Minute(2, 0), 120},
        {"absolute, another year", withYear, 2025, 7, 1, Minute(12, 0), 60},
    };
    for (auto& c : cases)
        EXPECT_EQ(ZoneOffsetMinutes(c.zone, c.year, c.month, c.day, c.minuteOfDay), c.minutesEast) << c.name;
}

}  // namespace
