// The prayer companion's own settings: the file "prayers.ini" beside
// vellora.cfg, whose fixed record has no room for them. One "key=value" line
// per field, written with CR LF; lines of other keys are ignored, so that a
// later version can add keys that this one passes over.
//
//   zone=India Standard Time     the system's time-zone key name, empty for a fixed offset
//   offsetminutes=330            fixed offset east of Greenwich, when zone is empty
//   method=0                     calculation method
//   asrschool=0                  0 Shafi'i, 1 Hanafi
//   highlatitude=2               rule for dawn and nightfall far from the equator
//   hijriadjustment=0            days added to the Hijri date
#pragma once
#include <string>

#include "hijri_calendar.h"

extern const char kPrayerOptionsFile[];  // "prayers.ini", below AppDir

enum {
    kMinOffsetMinutes = -12 * 60,  // the zones' whole span: UTC-12 to UTC+14
    kMaxOffsetMinutes = 14 * 60,
    kDefaultOffsetMinutes = 60,    // the reader's built-in zone, one hour east
    kPrayerMethods = 7,            // 0 = the classic method
    kAsrSchools = 2,               // 0 = Shafi'i, 1 = Hanafi
    kHighLatitudeRules = 3,        // 2 = angle-based
    kDefaultHighLatitudeRule = 2,
    kMaxZoneKeyLength = 127,       // the registry's longest key name is 255; zone keys are far shorter
};

struct PrayerOptions {
    std::string zoneKey;          // the system's zone key name ("India Standard Time"), empty = fixed offset
    int offsetMinutes = kDefaultOffsetMinutes;  // fixed offset east of Greenwich, when zoneKey is empty
    int method = 0, asrSchool = 0, highLatitudeRule = kDefaultHighLatitudeRule;  // indices, see above
    int hijriAdjustment = 0;      // kMinHijriAdjustment..kMaxHijriAdjustment
    bool fromFile = false;        // false when the file was missing or unreadable (defaults used)
};

// The options before the file exists: an old whole-hour zone of vellora.cfg
// (its TimeZone field) carries over as that fixed offset; hours outside the
// zones' span give kDefaultOffsetMinutes.
PrayerOptions DefaultPrayerOptions(int classicTimeZoneHours);

// The options of a file's bytes, fromFile set. Lines may end in LF or CR LF; a
// UTF-8 byte-order mark, blank lines and lines starting with ';' or '#' are
// passed over. A damaged or out-of-range line keeps that field's value from
// the lines before it (at first the default); unknown keys are ignored.
PrayerOptions ReadPrayerOptions(const std::string& bytes, int classicTimeZoneHours);

// Every field, one line each, in the order above. A field whose value is out
// of its range (or a zone key that is too long, or holds '=', a line break or
// another unprintable character) is left out, so that it reads back as its
// default instead of damaging the lines after it.
std::string FormatPrayerOptions(const PrayerOptions& options);

// Writes the file atomically (whole_file.h's replace): on failure the old file
// stays as it was.
bool SavePrayerOptions(const char* path, const PrayerOptions& options);

// False, with the defaults and fromFile false, when the file cannot be read.
bool LoadPrayerOptions(const char* path, int classicTimeZoneHours, PrayerOptions* options);
