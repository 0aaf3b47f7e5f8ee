// libFuzzer target: any 44 bytes either are refused or give rules whose
// offset, on every day of a year and at either end of the day, is the zone's
// standard or daylight offset and nothing else.
#include <stdint.h>

#include "fuzz_input.h"
#include "zone_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZoneRules rules;
    if (!ReadZoneRules(data, size, &rules)) return 0;
    FUZZ_CHECK(size == kZoneInformationSize);
    int standard = -(rules.biasMinutes + rules.standardBias);
    int daylight = -(rules.biasMinutes + rules.daylightBias);
    FUZZ_CHECK(standard == ZoneStandardOffsetMinutes(rules));
    int year = rules.daylightStart.year ? rules.daylightStart.year : 2024;
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; month++)
        for (int day = 1; day <= kDays[month - 1]; day++)
            for (int minute : {-1, 0, 120, 1439, 1440 + 90}) {
                int offset = ZoneOffsetMinutes(rules, year, month, day, minute);
                FUZZ_CHECK(offset == standard || (ZoneHasDaylightSaving(rules) && offset == daylight));
            }
    return 0;
}
