// The text size from the keyboard and the wheel: Ctrl+plus (the main
// keyboard's "=+" key and the keypad's plus) and Ctrl+minus step the shipped
// small font to the big one and back, a wheel turned with Ctrl held does the
// same, the book is laid out again and the verse that began the spread stays
// on the shown spread; the size is kept in vellora.cfg.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "book_on_screen.h"
#include "command_ids.h"
#include "reader_session.h"
#include "window_driver.h"

namespace {

const int kStartPage = 2980;   // chapter 89: short verses, many on a spread
const size_t kFontSizeOffset = 400;   // vellora.cfg: 0 big, 1 small

// The spread's text as Edit > Copy both page gives it.
std::u16string SpreadText(HWND main) {
    EmptyTheClipboard();
    if (!SendCommand(main, kCommandCopySpread)) return u"";
    return ClipboardUnicodeText();
}

// The first verse label "[c.v]" of a text, or "".
std::u16string FirstLabel(const std::u16string& text) {
    for (size_t at = text.find(u'['); at != std::u16string::npos; at = text.find(u'[', at + 1)) {
        size_t end = text.find(u']', at);
        if (end == std::u16string::npos) break;
        std::u16string inside = text.substr(at + 1, end - at - 1);
        size_t dot = inside.find(u'.');
        bool digits = dot != std::u16string::npos && dot > 0 && dot + 1 < inside.size();
        for (char16_t c : inside) digits = digits && ((c >= u'0' && c <= u'9') || c == u'.');
        if (digits) return text.substr(at, end - at + 1);
    }
    return u"";
}

// How many verse labels "[c.v]" the text holds (both pages').
int Labels(const std::u16string& text) {
    int n = 0;
    for (size_t at = 0; !FirstLabel(text.substr(at)).empty(); n++) {
        std::u16string label = FirstLabel(text.substr(at));
        at = text.find(label, at) + label.size();
    }
    return n;
}

class TextSize : public ReaderSession {
protected:
    HWND Start(ReaderFolder& folder) {
        PrepareQuietStart(folder, kStartPage);
        return ReaderSession::Start(folder);
    }
    // xdotool's keys and pointer, the keyboard given to the reader first.
    bool Unix(const std::string& command) {
        return GiveKeyboard() && RunUnixCommand("/usr/bin/xdotool " + command, 10000) == 0;
    }
    // Runs the keys (or wheel) and waits for a new layout on the screen.
    bool ChangeBy(const std::string& command) {
        std::vector<unsigned> before = ScreenArea(BookArea(main));
        return Unix(command) && WaitForBookChanged(main, before, 60000);
    }
    // The verse that began the spread before is on the spread now, which
    // shows other lines than before.
    void ExpectVerseKept(const std::u16string& before, const char* what) {
        std::u16string now = SpreadText(main);
        std::u16string label = FirstLabel(before);
        ASSERT_FALSE(label.empty()) << what;
        EXPECT_NE(now.find(label), std::u16string::npos) << what << ": the first verse stays in view";
        EXPECT_NE(now, before) << what;
    }
};

TEST_F(TextSize, KeysAndTheWheelChangeTheSizeKeepingTheVerse) {
    ReaderFolder folder("vellora-text-size");
    ASSERT_EQ(folder.Read("vellora.cfg")[kFontSizeOffset], 1) << "the shipped small font";
    ASSERT_NE(Start(folder), nullptr);
    std::u16string small = SpreadText(main);
    ASSERT_GT(Labels(small), 10);

    // Ctrl and the "=+" key: the big font, fewer verses on the spread.
    ASSERT_TRUE(ChangeBy("key ctrl+equal"));
    std::u16string big = SpreadText(main);
    ExpectVerseKept(small, "Ctrl+plus");
    EXPECT_LT(Labels(big), Labels(small));
    // The big font is the largest: another Ctrl+plus (the keypad's) changes nothing.
    std::vector<unsigned> bigBook = ScreenArea(BookArea(main));
    ASSERT_TRUE(Unix("key ctrl+KP_Add"));
    EXPECT_TRUE(WaitForBookStill(main));
    EXPECT_EQ(SpreadText(main), big);

    // Ctrl+minus: the small font again.
    ASSERT_TRUE(ChangeBy("key ctrl+minus"));
    std::u16string smallAgain = SpreadText(main);
    ExpectVerseKept(big, "Ctrl+minus");
    EXPECT_GT(Labels(smallAgain), Labels(big));

    // The wheel away from the user with Ctrl held, the pointer on the right page.
    POINT corner = BookCorner(main);
    std::string over = "mousemove " + std::to_string(corner.x + 600) + " " + std::to_string(corner.y + 250) + " ";
    ASSERT_TRUE(ChangeBy(over + "keydown ctrl click 4 keyup ctrl"));
    ExpectVerseKept(smallAgain, "Ctrl+wheel up");
    EXPECT_EQ(ScreenArea(BookArea(main)), bigBook) << "the big font's spread, as Ctrl+plus gave it";
    // The wheel without Ctrl leaves the size alone.
    ASSERT_TRUE(Unix(over + "click 5"));
    EXPECT_TRUE(WaitForBookStill(main));
    EXPECT_EQ(ScreenArea(BookArea(main)), bigBook);
    // And towards the user with Ctrl: smaller; then the keypad's plus: bigger.
    std::u16string bigByWheel = SpreadText(main);
    ASSERT_TRUE(ChangeBy(over + "keydown ctrl click 5 keyup ctrl"));
    ExpectVerseKept(bigByWheel, "Ctrl+wheel down");
    std::u16string smallByWheel = SpreadText(main);
    ASSERT_TRUE(ChangeBy("key ctrl+KP_Add"));
    ExpectVerseKept(smallByWheel, "the keypad's Ctrl+plus");

    ASSERT_EQ(Close(), 0);
    EXPECT_EQ(folder.Read("vellora.cfg")[kFontSizeOffset], 0) << "the big font kept";
}

}  // namespace
