#include "prayer_options.h"

#include "key_value_text.h"
#include "whole_file.h"

const char kPrayerOptionsFile[] = "prayers.ini";

namespace {

const char kZoneKey[] = "zone";
const char kOffsetKey[] = "offsetminutes";
const char kMethodKey[] = "method";
const char kAsrSchoolKey[] = "asrschool";
const char kHighLatitudeKey[] = "highlatitude";
const char kHijriAdjustmentKey[] = "hijriadjustment";
bool ValidZoneKey(const std::string& key) { return IsSettingText(key, kMaxZoneKeyLength); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool ValidOffset(int minutes) { return InRange(minutes, kMinOffsetMinutes, kMaxOffsetMinutes); }
bool ValidMethod(int method) { return InRange(method, 0, kPrayerMethods - 1); }
bool ValidAsrSchool(int school) { return InRange(school, 0, kAsrSchools - 1); }
bool ValidHighLatitudeRule(int rule) { return InRange(rule, 0, kHighLatitudeRules - 1); }
bool ValidHijriAdjustment(int days) { return InRange(days, kMinHijriAdjustment, kMaxHijriAdjustment); }

// Takes a number into the field when it parses and its check passes.
void TakeNumber(const std::string& text, bool (*valid)(int), int* field) {
    int value;
    if (ParseSettingNumber(text, &value) && valid(value)) *field = value;
}

void TakeLine(const KeyValueLine& line, PrayerOptions* options) {
    const std::string& key = line.key;
    const std::string& value = line.value;
    if (key == kZoneKey) {
        if (ValidZoneKey(value)) options->zoneKey = value;
    } else if (key == kOffsetKey) {
        TakeNumber(value, ValidOffset, &options->offsetMinutes);
    } else if (key == kMethodKey) {
        TakeNumber(value, ValidMethod, &options->method);
    } else if (key == kAsrSchoolKey) {
        TakeNumber(value, ValidAsrSchool, &options->asrSchool);
    } else if (key == kHighLatitudeKey) {
        TakeNumber(value, ValidHighLatitudeRule, &options->highLatitudeRule);
    } else if (key == kHijriAdjustmentKey) {
        TakeNumber(value, ValidHijriAdjustment, &options->hijriAdjustment);
    }
}

void AddNumber(std::string* text, const char* key, int value, bool (*valid)(int)) {
    if (valid(value)) AddKeyValueLine(text, key, std::to_string(value));
}

}  // namespace

PrayerOptions DefaultPrayerOptions(int classicTimeZoneHours) {
    PrayerOptions options;
    // Compared in hours first, so that a wild value cannot overflow.
    if (InRange(classicTimeZoneHours, kMinOffsetMinutes / 60, kMaxOffsetMinutes / 60))
        options.offsetMinutes = classicTimeZoneHours * 60;
    return options;
}

PrayerOptions ReadPrayerOptions(const std::string& bytes, int classicTimeZoneHours) {
    PrayerOptions options = DefaultPrayerOptions(classicTimeZoneHours);
    options.fromFile = true;
    for (const KeyValueLine& line : ReadKeyValueLines(bytes)) TakeLine(line, &options);
    return options;
}

std::string FormatPrayerOptions(const PrayerOptions& options) {
    std::string text;
    if (ValidZoneKey(options.zoneKey)) AddKeyValueLine(&text, kZoneKey, options.zoneKey);
    AddNumber(&text, kOffsetKey, options.offsetMinutes, ValidOffset);
    AddNumber(&text, kMethodKey, options.method, ValidMethod);
    AddNumber(&text, kAsrSchoolKey, options.asrSchool, ValidAsrSchool);
    AddNumber(&text, kHighLatitudeKey, options.highLatitudeRule, ValidHighLatitudeRule);
    AddNumber(&text, kHijriAdjustmentKey, options.hijriAdjustment, ValidHijriAdjustment);
    return text;
}

bool SavePrayerOptions(const char* path, const PrayerOptions& options) {
    return ReplaceWholeFile(path, FormatPrayerOptions(options));
}

bool LoadPrayerOptions(const char* path, int classicTimeZoneHours, PrayerOptions* options) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) {
        *options = DefaultPrayerOptions(classicTimeZoneHours);
        return false;
    }
    *options = ReadPrayerOptions(bytes, classicTimeZoneHours);
    return true;
}
