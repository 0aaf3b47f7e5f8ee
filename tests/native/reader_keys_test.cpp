// The reader's keys: no key gives two commands, and each shows its label as
// a menu writes it.
#include "reader_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

TEST(ReaderKeys, EachKeyGivesOneCommand) {
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < ReaderKeyCount; i++)
        EXPECT_TRUE(seen.insert({ReaderKeys[i].modifiers, ReaderKeys[i].key}).second) << "key " << i << " twice";
}

TEST(ReaderKeys, LabelsAsMenusShowThem) {
    struct {
        ReaderKey key;
        const char* label;
    } cases[] = {{{kKeyControl, 'G', kCommandGoTo}, "Ctrl+G"},
                 {{kKeyShift, kKeyF3, kCommandFindPrevious}, "Shift+F3"},
                 {{kKeyAlt, kKeyLeft, kCommandBack}, "Alt+Left"},
                 {{kKeyPlain, kKeyPageDown, kCommandNextSpread}, "Page Down"},
                 {{kKeyControl, kKeySpace, kCommandPlayPause}, "Ctrl+Space"},
                 {{kKeyControl | kKeyShift, 'S', kCommandSaveUnderlinesAs}, "Ctrl+Shift+S"}};
    for (auto& c : cases) {
        char text[32];
        EXPECT_EQ(KeyLabel(c.key, text, sizeof text), strlen(c.label));
        EXPECT_STREQ(text, c.label);
    }
    char small[5];
    KeyLabel(cases[0].key, small, sizeof small);
    EXPECT_STREQ(small, "Ctrl");
}

TEST(ReaderKeys, TheFirstKeyOfACommand) {
    ASSERT_NE(KeyOfCommand(kCommandNextSpread), nullptr);
    EXPECT_EQ(KeyOfCommand(kCommandNextSpread)->key, kKeyLeft) << "the arrow to the next page of a right-to-left book";
    EXPECT_EQ(KeyOfCommand(kCommandGoTo)->key, 'G');
    EXPECT_EQ(KeyOfCommand(kCommandAbout), nullptr);
}

}  // namespace
