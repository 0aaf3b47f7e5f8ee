// libFuzzer target: any prayers.ini gives options inside their ranges, a zone
// key that is one printable line without '=', and what it gives is written as
// CR LF lines of printable text that read back as the same options. The first
// byte is the old vellora.cfg's zone in hours.
#include <string>

#include "fuzz_input.h"
#include "prayer_options.h"

namespace {

bool SameFields(const PrayerOptions& a, const PrayerOptions& b) {
    return a.zoneKey == b.zoneKey && a.offsetMinutes == b.offsetMinutes && a.method == b.method &&
           a.asrSchool == b.asrSchool && a.highLatitudeRule == b.highLatitudeRule &&
           a.hijriAdjustment == b.hijriAdjustment;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int classicHours = (int8_t)data[0];
    std::string bytes((const char*)data + 1, size - 1);
    PrayerOptions o = ReadPrayerOptions(bytes, classicHours);
    FUZZ_CHECK(o.fromFile);
    FUZZ_CHECK(o.offsetMinutes >= kMinOffsetMinutes && o.offsetMinutes <= kMaxOffsetMinutes);
    FUZZ_CHECK(o.method >= 0 && o.method < kPrayerMethods);
    FUZZ_CHECK(o.asrSchool >= 0 && o.asrSchool < kAsrSchools);
    FUZZ_CHECK(o.highLatitudeRule >= 0 && o.highLatitudeRule < kHighLatitudeRules);
    FUZZ_CHECK(o.hijriAdjustment >= kMinHijriAdjustment && o.hijriAdjustment <= kMaxHijriAdjustment);
    FUZZ_CHECK(o.zoneKey.size() <= (size_t)kMaxZoneKeyLength);
    for (char c : o.zoneKey) FUZZ_CHECK(c >= 0x20 && c <= 0x7E && c != '=');

    std::string text = FormatPrayerOptions(o);
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        bool lineEnd = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                       (c == '\n' && i > 0 && text[i - 1] == '\r');
        FUZZ_CHECK(lineEnd || (c >= 0x20 && c <= 0x7E));
    }
    FUZZ_CHECK(SameFields(ReadPrayerOptions(text, classicHours), o));
    return 0;
}
