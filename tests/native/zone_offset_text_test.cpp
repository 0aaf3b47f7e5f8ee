// The time-zone field: offsets typed in hours, hours and minutes or decimal
// hours, and shown back as typed.
#include "zone_offset_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneOffsetText, ReadsTheWaysAnOffsetIsTyped) {
    struct {
        const char* text;
        bool ok;
        int minutes;
    } cases[] = {
        {"1", true, 60},        {"-5", true, -300},     {"+3", true, 180},      {"0", true, 0},
        {"5:30", true, 330},    {"+5:45", true, 345},   {"-3:30", true, -210},  {"-9:30", true, -570},
        {"5.5", true, 330},     {"5,75", true, 345},    {"-4.5", true, -270},   {" 6:30 ", true, 390},
        {"14", true, 840},      {"-12", true, -720},    {"14:00", true, 840},   {"14:01", false, 0},
        {"15", false, 0},       {"", false, 0},         {"-", false, 0},        {"abc", false, 0},
        {"3abc", false, 0},     {"5:3", false, 0},      {"5:60", false, 0},     {"5:300", false, 0},
        {"123", false, 0},      {"-13", false, 0},      {"-12:30", false, 0},      {"5.", false, 0},       {"+-5", false, 0},      {"5 30", false, 0},
    };
    for (auto& c : cases) {
        int minutes = 12345;
        EXPECT_EQ(ParseZoneOffsetText(c.text, &minutes), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(minutes, c.minutes) << '"' << c.text << '"';
    }
}

TEST(ZoneOffsetText, ShowsWholeHoursAsBeforeAndMinutesAfterAColon) {
    struct {
        int minutes;
        const char* text;
    } cases[] = {{60, "1"},      {-300, "-5"},   {0, "0"},      {330, "5:30"},
                 {345, "5:45"},  {-210, "-3:30"}, {-30, "-0:30"}, {840, "14"}};
    for (auto& c : cases) {
        EXPECT_EQ(FormatZoneOffsetText(c.minutes), c.text) << c.minutes;
        int back = 0;
        EXPECT_TRUE(ParseZoneOffsetText(c.text, &back)) << c.text;
        EXPECT_EQ(back, c.minutes) << c.text;
    }
}

}  // namespace
