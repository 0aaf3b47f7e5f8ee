#include "zone_offset_text.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "prayer_options.h"

namespace {

enum { kMinutesPerHour = 60 };

const char* SkipSpaces(const char* at) {
    while (*at == ' ' || *at == '\t') at++;
    return at;
}

// Digits only, at least one; `value` gets them as a number.
bool ReadDigits(const char** at, int maxDigits, long* value) {
    const char* start = *at;
    long number = 0;
    while (isdigit((unsigned char)**at) && *at - start < maxDigits) number = number * 10 + (*(*at)++ - '0');
    if (*at == start || isdigit((unsigned char)**at)) return false;
    *value = number;
    return true;
}

}  // namespace

bool ParseZoneOffsetText(const char* text, int* minutesEast) {
    *minutesEast = 0;
    const char* at = SkipSpaces(text);
    int sign = 1;
    if (*at == '+' || *at == '-') sign = *at++ == '-' ? -1 : 1;
    long hours = 0, minutes = 0;
    if (!ReadDigits(&at, 2, &hours)) return false;
    if (*at == ':') {
        at++;
        const char* minutesStart = at;
        if (!ReadDigits(&at, 2, &minutes) || at - minutesStart != 2 || minutes >= kMinutesPerHour) return false;
    } else if (*at == '.' || *at == ',') {
        // Decimal hours, to the nearest minute.
        at++;
        const char* fractionStart = at;
        double fraction = 0, scale = 0.1;
        while (isdigit((unsigned char)*at) && at - fractionStart < 6) {
            fraction += (*at++ - '0') * scale;
            scale /= 10;
        }
        if (at == fractionStart || isdigit((unsigned char)*at)) return false;
        minutes = lround(fraction * kMinutesPerHour);
    }
    if (*SkipSpaces(at) != 0) return false;
    long total = sign * (hours * kMinutesPerHour + minutes);
    if (total < kMinOffsetMinutes || total > kMaxOffsetMinutes) return false;
    *minutesEast = (int)total;
    return true;
}

std::string FormatZoneOffsetText(int minutesEast) {
    char text[16];
    int magnitude = abs(minutesEast);
    if (magnitude % kMinutesPerHour == 0)
        snprintf(text, sizeof text, "%d", minutesEast / kMinutesPerHour);
    else
        snprintf(text, sizeof text, "%s%d:%02d", minutesEast < 0 ? "-" : "", magnitude / kMinutesPerHour,
                 magnitude % kMinutesPerHour);
    return text;
}
