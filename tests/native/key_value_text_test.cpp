// The lines of our own settings files: what a reader takes, what it passes
// over, and the values that read back as written.
#include "key_value_text.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyValueText, TakesKeysAndValuesAndPassesOverTheRest) {
    std::string bytes =
        "\xEF\xBB\xBF" "zone = India Standard Time\r\n"
        "; a comment\n"
        "# another\r\n"
        "\r\n"
        "no equals sign here\r\n"
        "empty=\n"
        "=orphan value\r\n"
        "last=1=2";
    std::vector<KeyValueLine> lines = ReadKeyValueLines(bytes);
    struct {
        const char *key, *value;
    } expected[] = {{"zone", "India Standard Time"}, {"empty", ""}, {"", "orphan value"}, {"last", "1=2"}};
    ASSERT_EQ(lines.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < lines.size(); i++) {
        EXPECT_EQ(lines[i].key, expected[i].key) << i;
        EXPECT_EQ(lines[i].value, expected[i].value) << i;
    }
    EXPECT_TRUE(ReadKeyValueLines("").empty());
}

TEST(KeyValueText, NumbersAreASignAndFewDigits) {
    struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},      {"-2", true, -2},    {"+2", true, 2},    {"999999", true, 999999},
                 {"1000000", false, 0}, {"", false, 0},    {"-", false, 0},    {"1.5", false, 0},
                 {" 1", false, 0},    {"1a", false, 0},    {"--1", false, 0}};
    for (auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseSettingNumber(c.text, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(KeyValueText, TextThatReadsBackAsWritten) {
    EXPECT_TRUE(IsSettingText("India Standard Time", 127));
    EXPECT_TRUE(IsSettingText("", 127));
    EXPECT_FALSE(IsSettingText("a=b", 127));
    EXPECT_FALSE(IsSettingText(" lead", 127));
    EXPECT_FALSE(IsSettingText("trail ", 127));
    EXPECT_FALSE(IsSettingText("two\r\nlines", 127));
    EXPECT_FALSE(IsSettingText("abcd", 3));
    std::string text;
    AddKeyValueLine(&text, "zone", "India Standard Time");
    EXPECT_EQ(text, "zone=India Standard Time\r\n");
    std::vector<KeyValueLine> back = ReadKeyValueLines(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].value, "India Standard Time");
}

}  // namespace
