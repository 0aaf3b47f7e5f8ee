// The night page's colours, the view.ini file that remembers it, and the
// text size steps of Ctrl+plus, Ctrl+minus and Ctrl+wheel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "night_colours.h"
#include "scratch_app_dir.h"
#include "text_size_steps.h"
#include "view_options.h"
#include "whole_file.h"

namespace {

// --- night colours ---------------------------------------------------------

TEST(NightColours, EachDayColourTurnsLightKeepingItsHue) {
    struct {
        uint32_t day, night;
        const char* what;
    } cases[] = {
        {0x000000, 0xE0E0E0, "black text: light grey, not glaring white"},
        {0xFF0000, 0xFF5555, "the default underline blue: a light blue"},
        {0x020000FF, 0x025555FF, "the default search red, palette-relative: a light red, the flag kept"},
        {0x404040, 0xBFBFBF, "dark grey: its lightness turned over"},
        {0xFFFFFF, 0xAAAAAA, "white: no darker than the lightest dark"},
        {0x006400, 0x9BFF9B, "dark green: lightness 50 -> 205, the saturation kept"},
    };
    for (const auto& c : cases) EXPECT_EQ(NightColour(c.day), c.night) << c.what;
}

TEST(NightColours, EveryColourReadsOnTheDarkPage) {
    for (uint32_t red = 0; red < 256; red += 51)
        for (uint32_t green = 0; green < 256; green += 51)
            for (uint32_t blue = 0; blue < 256; blue += 51) {
                uint32_t day = red | green << 8 | blue << 16;
                int lightness = ColourLightness(NightColour(day));
                EXPECT_GE(lightness, kNightLightestDark - 1) << std::hex << day;
                EXPECT_LE(lightness, kNightLightest + 1) << std::hex << day;
            }
}

TEST(NightColours, TheDefaultColoursStayApart) {
    // Text, underline, search hit and the recited verse's green (0, 120, 40).
    PageColours night = NightColours({0x000000, 0xFF0000, 0x020000FF, 0x00287800});
    EXPECT_EQ(night.text, 0xE0E0E0u);
    EXPECT_EQ(night.underline, 0xFF5555u);
    EXPECT_EQ(night.search, 0x025555FFu);
    auto distance = [](uint32_t a, uint32_t b) {
        int sum = 0;
        for (int shift = 0; shift < 24; shift += 8) sum += abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF));
        return sum;
    };
    EXPECT_GE(distance(night.text, night.underline), 200);
    EXPECT_GE(distance(night.text, night.search), 200);
    EXPECT_GE(distance(night.underline, night.search), 300);
    EXPECT_GE(ColourLightness(night.recitation), kNightLightestDark) << std::hex << night.recitation;
    for (uint32_t other : {night.text, night.underline, night.search})
        EXPECT_GE(distance(night.recitation, other), 150) << std::hex << other;
}

// --- view.ini --------------------------------------------------------------

TEST(ViewOptions, ReadsTheNightPageAndPassesOverTheRest) {
    struct {
        const char* bytes;
        bool night;
    } cases[] = {
        {"nightpage=1\r\n", true},
        {"nightpage=0\r\n", false},
        {"nightpage=1\n", true},
        {"\xEF\xBB\xBFnightpage = 1\r\n", true},
        {"", false},
        {"nightpage=2\r\n", false},
        {"nightpage=yes\r\n", false},
        {"nightpage\r\n", false},
        {"; nightpage=1\r\n", false},
        {"later=3\r\nnightpage=1\r\n", true},
        {"nightpage=1\r\nnightpage=x\r\n", true},   // a damaged line keeps what came before
    };
    for (const auto& c : cases) {
        ViewOptions options = ReadViewOptions(c.bytes);
        EXPECT_TRUE(options.fromFile);
        EXPECT_EQ(options.nightPage, c.night) << c.bytes;
    }
}

TEST(ViewOptions, WritesOneLinePerSettingAndReadsItBack) {
    ViewOptions night;
    night.nightPage = true;
    EXPECT_EQ(FormatViewOptions(night), "nightpage=1\r\n");
    EXPECT_EQ(FormatViewOptions(ViewOptions()), "nightpage=0\r\n");

    ScratchAppDir dir;
    std::string path = dir.Qtext(kViewOptionsFile).string();
    ViewOptions read;
    EXPECT_FALSE(LoadViewOptions(path.c_str(), &read)) << "no file yet";
    EXPECT_FALSE(read.nightPage);
    EXPECT_FALSE(read.fromFile);
    ASSERT_TRUE(SaveViewOptions(path.c_str(), night));
    EXPECT_EQ(dir.Read(kViewOptionsFile), "nightpage=1\r\n");
    ASSERT_TRUE(LoadViewOptions(path.c_str(), &read));
    EXPECT_TRUE(read.nightPage);
    EXPECT_TRUE(read.fromFile);
}

TEST(ViewOptions, AFailedSaveKeepsTheOldFile) {
    ScratchAppDir dir;
    std::string path = dir.Qtext(kViewOptionsFile).string();
    ViewOptions night;
    night.nightPage = true;
    ASSERT_TRUE(SaveViewOptions(path.c_str(), night));
    std::filesystem::create_symlink("/dev/full", path + ".new");
    EXPECT_FALSE(SaveViewOptions(path.c_str(), ViewOptions()));
    EXPECT_EQ(dir.Read(kViewOptionsFile), "nightpage=1\r\n");
    EXPECT_FALSE(SaveViewOptions(dir.Qtext("none/view.ini").string().c_str(), night));
}

// --- text size steps -------------------------------------------------------

const int kScreenDpi = 96;

TEST(TextSizeSteps, TheDefaultFontHasItsTwoSizes) {
    struct {
        bool small;
        TextSizeDirection direction;
        bool small_after, changed;
    } cases[] = {
        {true, kTextLarger, false, true},
        {false, kTextLarger, false, false},   // big is the largest
        {false, kTextSmaller, true, true},
        {true, kTextSmaller, true, false},    // small is the smallest
    };
    for (const auto& c : cases) {
        bool changed = !c.changed;
        TextSize after = StepTextSize({true, c.small, -13}, c.direction, kScreenDpi, &changed);
        EXPECT_EQ(after.smallFont, c.small_after);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(after.chosenHeight, -13) << "a chosen font's size is left alone";
        EXPECT_TRUE(after.defaultFont);
    }
}

TEST(TextSizeSteps, AChosenFontMovesThroughTheListedSizes) {
    // At 96 dots per inch: 8 pt 11 px, 9 pt 12, 10 pt 13, 11 pt 15, 12 pt 16,
    // 14 pt 19, 16 pt 21, 18 pt 24, 20 pt 27, 22 pt 29.
    struct {
        int height;
        TextSizeDirection direction;
        int after;
        bool changed;
    } cases[] = {
        {-16, kTextLarger, -19, true},    // 12 pt -> 14 pt
        {-16, kTextSmaller, -15, true},   // 12 pt -> 11 pt
        {-29, kTextLarger, -29, false},   // 22 pt: the dialog's limit
        {-29, kTextSmaller, -27, true},
        {-11, kTextSmaller, -11, false},  // 8 pt: the smallest
        {-11, kTextLarger, -12, true},
        {-17, kTextLarger, -19, true},    // between two steps: the next one up
        {-17, kTextSmaller, -16, true},   // or down
        {16, kTextLarger, 19, true},      // a cell height stays a cell height
        {-40, kTextSmaller, -29, true},   // beyond the limit: back to it
        {-40, kTextLarger, -40, false},
    };
    for (const auto& c : cases) {
        bool changed = !c.changed;
        TextSize after = StepTextSize({false, true, c.height}, c.direction, kScreenDpi, &changed);
        EXPECT_EQ(after.chosenHeight, c.after) << c.height << " " << c.direction;
        EXPECT_EQ(changed, c.changed) << c.height << " " << c.direction;
        EXPECT_TRUE(after.smallFont) << "the default font's size is left alone";
    }
}

TEST(TextSizeSteps, PointsAndWheel) {
    EXPECT_EQ(ChosenFontPoints(-16, 96), 12);
    EXPECT_EQ(ChosenFontPoints(29, 96), 22);
    EXPECT_EQ(ChosenFontPoints(-16, 0), 0);
    EXPECT_EQ(WheelDirection(120), kTextLarger);
    EXPECT_EQ(WheelDirection(-120), kTextSmaller);
    EXPECT_EQ(WheelDirection(-1), kTextSmaller);
}

}  // namespace
