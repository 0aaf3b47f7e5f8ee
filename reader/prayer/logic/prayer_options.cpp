#include "prayer_options.h"

#include "whole_file.h"

const char kPrayerOptionsFile[] = "prayers.ini";

namespace {

const char kZoneKey[] = "zone";
const char kOffsetKey[] = "offsetminutes";
const char kMethodKey[] = "method";
const char kAsrSchoolKey[] = "asrschool";
const char kHighLatitudeKey[] = "highlatitude";
const char kHijriAdjustmentKey[] = "hijriadjustment";
const char kLineEnd[] = "\r\n";
const char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// More digits than any field's range needs, few enough that int cannot overflow.
const size_t kMaxNumberDigits = 6;

bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

bool ValidZoneKey(const std::string& key) {
    if (key.size() > (size_t)kMaxZoneKeyLength) return false;
    for (char c : key)
        if (!IsPrintable(c) || c == '=') return false;
    // Leading or trailing blanks would not survive the reader's trimming.
    return key.empty() || (key.front() != ' ' && key.back() != ' ');
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool ValidOffset(int minutes) { return InRange(minutes, kMinOffsetMinutes, kMaxOffsetMinutes); }
bool ValidMethod(int method) { return InRange(method, 0, kPrayerMethods - 1); }
bool ValidAsrSchool(int school) { return InRange(school, 0, kAsrSchools - 1); }
bool ValidHighLatitudeRule(int rule) { return InRange(rule, 0, kHighLatitudeRules - 1); }
bool ValidHijriAdjustment(int days) { return InRange(days, kMinHijriAdjustment, kMaxHijriAdjustment); }

std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) begin++;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) end--;
    return text.substr(begin, end - begin);
}

// An optional sign and decimal digits, nothing else.
bool ParseNumber(const std::string& text, int* value) {
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    size_t digits = text.size() - at;
    if (digits == 0 || digits > kMaxNumberDigits) return false;
    int number = 0;
    for (; at < text.size(); at++) {
        if (text[at] < '0' || text[at] > '9') return false;
        number = number * 10 + (text[at] - '0');
    }
    *value = negative ? -number : number;
    return true;
}

// Takes a number into the field when it parses and its check passes.
void TakeNumber(const std::string& text, bool (*valid)(int), int* field) {
    int value;
    if (ParseNumber(text, &value) && valid(value)) *field = value;
}

void TakeLine(const std::string& line, PrayerOptions* options) {
    size_t equals = line.find('=');
    if (equals == std::string::npos) return;
    std::string key = Trimmed(line.substr(0, equals));
    std::string value = Trimmed(line.substr(equals + 1));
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

void AddLine(std::string* text, const char* key, const std::string& value) {
    *text += key;
    *text += '=';
    *text += value;
    *text += kLineEnd;
}

void AddNumber(std::string* text, const char* key, int value, bool (*valid)(int)) {
    if (valid(value)) AddLine(text, key, std::to_string(value));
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
    size_t at = bytes.compare(0, sizeof kUtf8ByteOrderMark - 1, kUtf8ByteOrderMark) == 0
                    ? sizeof kUtf8ByteOrderMark - 1
                    : 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        TakeLine(line, &options);
    }
    return options;
}

std::string FormatPrayerOptions(const PrayerOptions& options) {
    std::string text;
    if (ValidZoneKey(options.zoneKey)) AddLine(&text, kZoneKey, options.zoneKey);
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
