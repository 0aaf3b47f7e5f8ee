// The one-line descriptions of the reader's commands: the caption's text
// while the menu highlights a command, and the toolbar's tips.
#include <gtest/gtest.h>

#include <string.h>

#include "command_descriptions.h"
#include "command_ids.h"
#include "menu_records.h"

namespace {

TEST(CommandDescriptions, EveryMenuCommandHasOne) {
    int described = 0;
    for (int i = 0; i < kShippedMenuRecords; i++) {
        const MenuRecord& r = kMenuRecords[i];
        if (r.kind != kMenuCommand) continue;
        EXPECT_GT(strlen(CommandDescription(r.commandId)), 0u) << r.text;
        described++;
    }
    EXPECT_EQ(described, 42);
}

TEST(CommandDescriptions, CommandsOutsideTheMenuHaveOne) {
    // The toolbar's underline pen and the key that switches the views.
    EXPECT_STREQ(CommandDescription(kCommandUnderlineCursor),
                 "Display underline cursor for underlining The Holy Qur'an text");
    EXPECT_STREQ(CommandDescription(kCommandToggleView), "Normal/Full screen view.");
    EXPECT_STREQ(CommandDescription(kCommandTextLarger), "Larger text on the pages.");
    EXPECT_STREQ(CommandDescription(kCommandTextSmaller), "Smaller text on the pages.");
}

TEST(CommandDescriptions, KnownTexts) {
    const struct {
        int command;
        const char* text;
    } cases[] = {
        {kCommandOpenUnderlines, "Open previous saved underlines position"},
        {kCommandExit, "Close this program."},
        {kCommandCopyUnderlined, "Copy all previously underlined text of The Holy Qur'an onto clipboard"},
        {kCommandSearch, "Search the Holy Qur'an for a specific word/s."},
        {kCommandHelpTopics, "Help on help"},
    };
    for (const auto& c : cases) EXPECT_STREQ(CommandDescription(c.command), c.text) << c.command;
}

TEST(CommandDescriptions, OtherNumbersHaveNone) {
    // A separator's 0, a popup's index, the system menu's close, numbers
    // between commands.
    for (int number : {0, 3, 0xF060, kCommandExit + 1, kCommandFindPrevious + 1, kCommandHelpTopics + 1, -1})
        EXPECT_STREQ(CommandDescription(number), "") << number;
}

// The toolbar's tip holds 80 bytes: every description fits.
TEST(CommandDescriptions, FitTheToolbarTip) {
    for (int number = kCommandOpenUnderlines; number <= kCommandHelpTopics; number++)
        EXPECT_LT(strlen(CommandDescription(number)), 80u) << number;
}

}  // namespace
