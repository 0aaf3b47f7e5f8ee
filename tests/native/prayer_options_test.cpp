// The prayer companion's settings file prayers.ini: the bytes it is written
// as, every kind of damaged line keeping its field's default, a missing file,
// the round trip and a failed save keeping the old file.
#include "prayer_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch_app_dir.h"
#include "whole_file.h"

namespace {

const int kClassicZoneHours = 3;  // an old vellora.cfg's whole-hour zone

struct Fields {
    std::string zoneKey;
    int offsetMinutes, method, asrSchool, highLatitudeRule, hijriAdjustment;
};

Fields FieldsOf(const PrayerOptions& o) {
    return {o.zoneKey, o.offsetMinutes, o.method, o.asrSchool, o.highLatitudeRule, o.hijriAdjustment};
}

void ExpectFields(const PrayerOptions& options, const Fields& expected) {
    Fields got = FieldsOf(options);
    EXPECT_EQ(got.zoneKey, expected.zoneKey);
    EXPECT_EQ(got.offsetMinutes, expected.offsetMinutes);
    EXPECT_EQ(got.method, expected.method);
    EXPECT_EQ(got.asrSchool, expected.asrSchool);
    EXPECT_EQ(got.highLatitudeRule, expected.highLatitudeRule);
    EXPECT_EQ(got.hijriAdjustment, expected.hijriAdjustment);
}

// The defaults with an old zone of three hours east.
const Fields kDefaults = {"", 180, 0, 0, 2, 0};

const char kGoodFile[] =
    "zone=India Standard Time\r\n"
    "offsetminutes=330\r\n"
    "method=4\r\n"
    "asrschool=1\r\n"
    "highlatitude=0\r\n"
    "hijriadjustment=-1\r\n";

TEST(PrayerOptions, DefaultsCarryTheOldWholeHourZoneOver) {
    struct {
        int hours, offsetMinutes;
    } cases[] = {{1, 60},     {2, 120},  {0, 0},     {-5, -300},  {14, 840},          {-12, -720},
                 {15, 60},    {-13, 60}, {1000, 60}, {-1000, 60}, {2147483647, 60}, {-2147483647 - 1, 60}};
    for (auto& c : cases) {
        PrayerOptions o = DefaultPrayerOptions(c.hours);
        SCOPED_TRACE(c.hours);
        ExpectFields(o, {"", c.offsetMinutes, 0, 0, 2, 0});
        EXPECT_FALSE(o.fromFile);
    }
}

TEST(PrayerOptions, AGoodFileGivesEveryField) {
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR LF", kGoodFile},
        {"LF only", "zone=India Standard Time\noffsetminutes=330\nmethod=4\nasrschool=1\nhighlatitude=0\n"
                    "hijriadjustment=-1"},
        {"keys in another order, blanks, comments and unknown keys",
         "; written by hand\r\n\r\n# the zone\r\nhijriadjustment = -1\r\nhighlatitude=0\r\ncolour=green\r\n"
         "asrschool=1\r\nmethod=4\r\n offsetminutes = 330 \r\nzone= India Standard Time \r\n"},
        {"a byte-order mark", "\xEF\xBB\xBF" + std::string(kGoodFile)},
        {"a later good line overrides an earlier one", "method=2\r\nzone=UTC\r\n" + std::string(kGoodFile)},
        {"a later damaged line does not", std::string(kGoodFile) + "method=9\r\nzone=a\x01z\r\nasrschool=\r\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrayerOptions o = ReadPrayerOptions(c.bytes, kClassicZoneHours);
        ExpectFields(o, {"India Standard Time", 330, 4, 1, 0, -1});
        EXPECT_TRUE(o.fromFile);
    }
}

// Good lines at the ends of the ranges beside damaged ones: a damaged line,
// alone, leaves every field at its default, and after a good file it changes
// none of the good file's fields.
TEST(PrayerOptions, EachDamagedLineKeepsItsFieldsDefault) {
    const Fields kGood = {"India Standard Time", 330, 4, 1, 0, -1};
    const bool kDamaged = false, kTaken = true;
    struct {
        std::string line;
        bool taken;
        Fields alone;
    } cases[] = {
        {"offsetminutes=841", kDamaged, kDefaults},
        {"offsetminutes=-721", kDamaged, kDefaults},
        {"offsetminutes=840", kTaken, {"", 840, 0, 0, 2, 0}},
        {"offsetminutes=-720", kTaken, {"", -720, 0, 0, 2, 0}},
        {"offsetminutes=+345", kTaken, {"", 345, 0, 0, 2, 0}},
        {"offsetminutes=", kDamaged, kDefaults},
        {"offsetminutes=-", kDamaged, kDefaults},
        {"offsetminutes=6O", kDamaged, kDefaults},
        {"offsetminutes=60 minutes", kDamaged, kDefaults},
        {"offsetminutes=1.5", kDamaged, kDefaults},
        {"offsetminutes=99999999999999999999", kDamaged, kDefaults},
        {"offsetminutes=0x3C", kDamaged, kDefaults},
        {"method=7", kDamaged, kDefaults},
        {"method=-1", kDamaged, kDefaults},
        {"method=6", kTaken, {"", 180, 6, 0, 2, 0}},
        {"asrschool=2", kDamaged, kDefaults},
        {"asrschool=1", kTaken, {"", 180, 0, 1, 2, 0}},
        {"highlatitude=3", kDamaged, kDefaults},
        {"highlatitude=1", kTaken, {"", 180, 0, 0, 1, 0}},
        {"hijriadjustment=3", kDamaged, kDefaults},
        {"hijriadjustment=-3", kDamaged, kDefaults},
        {"hijriadjustment=2", kTaken, {"", 180, 0, 0, 2, 2}},
        {"hijriadjustment=-2", kTaken, {"", 180, 0, 0, 2, -2}},
        {"zone=a=b", kDamaged, kDefaults},
        {"zone=tab\there", kDamaged, kDefaults},
        {"zone=caf\xE9", kDamaged, kDefaults},
        {"zone=\x7F", kDamaged, kDefaults},
        {std::string("zone=nul\0inside", 15), kDamaged, kDefaults},
        {"zone=lone\rcarriage return", kDamaged, kDefaults},
        {"zone=" + std::string(kMaxZoneKeyLength + 1, 'k'), kDamaged, kDefaults},
        {"zone=" + std::string(kMaxZoneKeyLength, 'k'), kTaken, {std::string(kMaxZoneKeyLength, 'k'), 180, 0, 0, 2, 0}},
        {"zone=Pacific Standard Time", kTaken, {"Pacific Standard Time", 180, 0, 0, 2, 0}},
        {"zone=", kTaken, kDefaults},  // chooses the fixed offset
        {"no equals sign", kDamaged, kDefaults},
        {"=330", kDamaged, kDefaults},
        {"Method=4", kDamaged, kDefaults},
        {"methods=4", kDamaged, kDefaults},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.line << '"');
        ExpectFields(ReadPrayerOptions(c.line, kClassicZoneHours), c.alone);
        if (c.taken) continue;
        ExpectFields(ReadPrayerOptions(std::string(kGoodFile) + c.line + "\r\n", kClassicZoneHours), kGood);
    }
}

TEST(PrayerOptions, TheFileIsWrittenAsKeyValueLines) {
    PrayerOptions o;
    o.zoneKey = "India Standard Time";
    o.offsetMinutes = 330;
    o.method = 4;
    o.asrSchool = 1;
    o.highLatitudeRule = 0;
    o.hijriAdjustment = -1;
    EXPECT_EQ(FormatPrayerOptions(o), kGoodFile);
    EXPECT_EQ(FormatPrayerOptions(DefaultPrayerOptions(1)),
              "zone=\r\noffsetminutes=60\r\nmethod=0\r\nasrschool=0\r\nhighlatitude=2\r\nhijriadjustment=0\r\n");
}

TEST(PrayerOptions, OutOfRangeFieldsAreLeftOutAndReadBackAsDefaults) {
    struct {
        const char* what;
        void (*spoil)(PrayerOptions*);
        const char* missingKey;
    } cases[] = {
        {"zone with a line break", [](PrayerOptions* o) { o->zoneKey = "x\r\nmethod=6"; }, "zone="},
        {"zone with '='", [](PrayerOptions* o) { o->zoneKey = "a=b"; }, "zone="},
        {"zone too long", [](PrayerOptions* o) { o->zoneKey = std::string(kMaxZoneKeyLength + 1, 'z'); }, "zone="},
        {"zone with a trailing blank", [](PrayerOptions* o) { o->zoneKey = "UTC "; }, "zone="},
        {"offset", [](PrayerOptions* o) { o->offsetMinutes = 900; }, "offsetminutes="},
        {"method", [](PrayerOptions* o) { o->method = 7; }, "method="},
        {"asr school", [](PrayerOptions* o) { o->asrSchool = -1; }, "asrschool="},
        {"high latitude", [](PrayerOptions* o) { o->highLatitudeRule = 3; }, "highlatitude="},
        {"hijri adjustment", [](PrayerOptions* o) { o->hijriAdjustment = 5; }, "hijriadjustment="},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrayerOptions o = ReadPrayerOptions(kGoodFile, kClassicZoneHours);
        c.spoil(&o);
        std::string text = FormatPrayerOptions(o);
        EXPECT_EQ(text.find(c.missingKey), std::string::npos) << text;
        PrayerOptions back = ReadPrayerOptions(text, kClassicZoneHours);
        Fields expected = FieldsOf(ReadPrayerOptions(kGoodFile, kClassicZoneHours));
        Fields defaults = kDefaults;
        std::string key = c.missingKey;
        if (key == "zone=") expected.zoneKey = defaults.zoneKey;
        if (key == "offsetminutes=") expected.offsetMinutes = defaults.offsetMinutes;
        if (key == "method=") expected.method = defaults.method;
        if (key == "asrschool=") expected.asrSchool = defaults.asrSchool;
        if (key == "highlatitude=") expected.highLatitudeRule = defaults.highLatitudeRule;
        if (key == "hijriadjustment=") expected.hijriAdjustment = defaults.hijriAdjustment;
        ExpectFields(back, expected);
    }
}

TEST(PrayerOptions, RoundTripThroughTheFile) {
    ScratchAppDir dir;
    std::string path = dir.Qtext(kPrayerOptionsFile).string();
    const Fields cases[] = {{"", -720, 0, 0, 0, -2},
                            {"W. Central Africa Standard Time", 840, 6, 1, 2, 2},
                            {std::string(kMaxZoneKeyLength, '~'), 0, 3, 0, 1, 0},
                            {"Nepal Standard Time", 345, 5, 1, 2, 1}};
    for (const Fields& c : cases) {
        SCOPED_TRACE(c.zoneKey);
        PrayerOptions written;
        written.zoneKey = c.zoneKey;
        written.offsetMinutes = c.offsetMinutes;
        written.method = c.method;
        written.asrSchool = c.asrSchool;
        written.highLatitudeRule = c.highLatitudeRule;
        written.hijriAdjustment = c.hijriAdjustment;
        ASSERT_TRUE(SavePrayerOptions(path.c_str(), written));
        EXPECT_FALSE(fs::exists(path + ".new"));
        PrayerOptions read;
        ASSERT_TRUE(LoadPrayerOptions(path.c_str(), kClassicZoneHours, &read));
        ExpectFields(read, c);
        EXPECT_TRUE(read.fromFile);
    }
}

TEST(PrayerOptions, AMissingOrUnreadableFileGivesTheDefaults) {
    ScratchAppDir dir;
    struct {
        const char* what;
        std::string path;
    } cases[] = {{"missing", dir.Qtext("absent.ini").string()},
                 {"a folder", dir.Qtext("").string()},
                 {"in a missing folder", dir.Qtext("none/prayers.ini").string()}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrayerOptions o = ReadPrayerOptions(kGoodFile, kClassicZoneHours);
        EXPECT_FALSE(LoadPrayerOptions(c.path.c_str(), kClassicZoneHours, &o));
        ExpectFields(o, kDefaults);
        EXPECT_FALSE(o.fromFile);
    }
    // An empty file was read: the defaults, but from the file.
    dir.Write("empty.ini", "");
    PrayerOptions o;
    EXPECT_TRUE(LoadPrayerOptions(dir.Qtext("empty.ini").string().c_str(), kClassicZoneHours, &o));
    ExpectFields(o, kDefaults);
    EXPECT_TRUE(o.fromFile);
}

TEST(PrayerOptions, AFailedSaveKeepsTheOldFile) {
    ScratchAppDir dir;
    std::string path = dir.Qtext(kPrayerOptionsFile).string();
    PrayerOptions changed = ReadPrayerOptions(kGoodFile, kClassicZoneHours);
    changed.method = 6;
    struct {
        const char* what;
        void (*fault)(const std::string& path);
    } cases[] = {
        {"a folder stands where the new file goes", [](const std::string& p) { fs::create_directory(p + ".new"); }},
        {"the disk is full", [](const std::string& p) { fs::create_symlink("/dev/full", p + ".new"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ReplaceWholeFile(path.c_str(), kGoodFile));
        c.fault(path);
        EXPECT_FALSE(SavePrayerOptions(path.c_str(), changed));
        EXPECT_EQ(dir.Read(kPrayerOptionsFile), kGoodFile);
        fs::remove_all(fs::path(path + ".new"));
    }
    EXPECT_FALSE(SavePrayerOptions(dir.Qtext("none/prayers.ini").string().c_str(), changed));
}

}  // namespace
