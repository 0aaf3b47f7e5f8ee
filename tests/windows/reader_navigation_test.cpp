// Turning pages and jumping, as a user does it with the mouse and the two
// jump dialogs; the menu's descriptions; the translations dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

// Drives the running reader from outside, through simulated mouse clicks, posted commands and
// xdotool, and checks what comes of it on the screen, in the text of its windows and in the
// integers of vellora.cfg. A test makes its own ReaderFolder, and Start writes the opening state
// into the settings before it launches the program. Where saved values matter,
// CloseAndReadSettings comes last, because it ends the run and reads the file afterwards. Fixed
// sleeps cover page turns, which give no signal to wait for, while captions and tooltips are
// polled.
std::string Lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)tolower(c); });
    return s;
}

class Reader : public ReaderSession {
protected:
    // Starts the reader on a copy of the program folder at the given spread.
    HWND Start(ReaderFolder& folder, int page, int animation = 1, int delay = 10) {
        PrepareQuietStart(folder, page);
        folder.SetSettingsInt(kPageAnimation, animation);
        folder.SetSettingsInt(kAnimationDelay, delay);
        return ReaderSession::Start(folder);
    }
    // Whether the spread's right page shows its number.
    static bool ShowsRightPage(int page) {
        HFONT font = PageNumberFont();
        bool shown = ScreenShowsText(font, "-- " + std::to_string(page) + " --", RECT{500, 500, 700, 600});
        DeleteObject(font);
        return shown;
    }
    // A click on the book, and its turn run to the spread whose right page is given.
    void TurnTo(int page, int x) {
        ClickAt(main, x, kBookMiddleY);
        EXPECT_TRUE(WaitForBookAtRest(main, [&] { return ShowsRightPage(page); })) << "no turn to page " << page;
    }
    // The saved configuration after an ordinary exit.
    std::string CloseAndReadSettings(ReaderFolder& folder) {
        EXPECT_EQ(Close(), 0);
        return folder.Read("vellora.cfg");
    }
    static HFONT PageNumberFont() {
        return CreateFontA(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0);
    }
    static const int kBookMiddleY = 300;
};

const int kLeftHalfX = 200, kRightHalfX = 600;

TEST_F(Reader, ClicksTurnForwardOnTheLeftAndBackOnTheRight) {
    ReaderFolder folder("vellora-clicks");
    ASSERT_NE(Start(folder, 10), nullptr);
    TurnTo(12, kLeftHalfX);
    TurnTo(14, kLeftHalfX);
    TurnTo(12, kRightHalfX);
    HFONT font = PageNumberFont();
    EXPECT_TRUE(ScreenShowsText(font, "-- 12 --", RECT{500, 500, 700, 600}));
    EXPECT_TRUE(ScreenShowsText(font, "-- 13 --", RECT{100, 500, 300, 600}));
    DeleteObject(font);
    std::string cfg = CloseAndReadSettings(folder);
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 12);
    EXPECT_EQ(Int32At(cfg, kPreviousPage), 12);
}

TEST_F(Reader, AtPageZeroARightClickClosesTheBookAndAnyClickOpensIt) {
    ReaderFolder folder("vellora-close");
    ASSERT_NE(Start(folder, 0), nullptr);
    const RECT leftHalf = {20, 200, 200, 400}, leftPage = {20, 200, 380, 400};
    ClickAt(main, kRightHalfX, kBookMiddleY);
    WaitForBookAtRest(main, [&] { return CountDrawnPixels(leftHalf) < 50; });
    // Closed: the left half of the book is black, the cover stands right of it.
    EXPECT_LT(CountDrawnPixels(leftHalf), 50);
    std::string shot = UnixOutput("closed.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    ASSERT_EQ(Close(), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kBookClosed), 1);

    ASSERT_NE(Start(folder, 0), nullptr);   // the saved closed book comes back closed
    EXPECT_LT(CountDrawnPixels(leftHalf), 50);
    ClickAt(main, kLeftHalfX, kBookMiddleY);
    WaitForBookAtRest(main, [&] { return CountDrawnPixels(leftPage) > 500; });
    EXPECT_GT(CountDrawnPixels(leftPage), 500) << "open again";
    std::string cfg = CloseAndReadSettings(folder);
    EXPECT_EQ(Int32At(cfg, kBookClosed), 0);
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 0);
}

TEST_F(Reader, AnimationsOffTurnInThreeTicksAndSaveTheDelayAsTen) {
    ReaderFolder folder("vellora-noanimation");
    ASSERT_NE(Start(folder, 4, 0, 500), nullptr);
    ClickAt(main, kLeftHalfX, kBookMiddleY);
    // Not a wait but the bound: a 500 ms delay would still be turning at 300 ms.
    EXPECT_TRUE(WaitUntil([] { return ShowsRightPage(6); }, 300));
    std::string cfg = CloseAndReadSettings(folder);
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 6);
    EXPECT_EQ(Int32At(cfg, kAnimationDelay), 10);
}

TEST_F(Reader, ClicksGivenDuringATurnEachTurnAPageOnceItIsOver) {
    ReaderFolder folder("vellora-waiting-clicks");
    // 16 frames 60 ms apart: the three clicks all arrive while the first turns.
    HWND main = Start(folder, 10, 1, 60);
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 3; i++) ClickAt(main, kLeftHalfX, kBookMiddleY);
    HFONT font = PageNumberFont();
    EXPECT_TRUE(WaitUntil([&] { return ScreenShowsText(font, "-- 16 --", RECT{500, 500, 700, 600}); }, 15000));
    EXPECT_TRUE(ScreenShowsText(font, "-- 17 --", RECT{100, 500, 300, 600}));
    DeleteObject(font);
    std::string cfg = CloseAndReadSettings(folder);
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 16);
}

TEST_F(Reader, TheWindowAnswersWhileTheBookOpensAndAClickMeanwhileTurnsAfter) {
    ReaderFolder folder("vellora-opening");
    folder.SetSettingsInt(kBookClosed, 1);
    HWND main = Start(folder, 0);
    ASSERT_NE(main, nullptr);
    ClickAt(main, kLeftHalfX, kBookMiddleY);   // opens the book: eleven frames 100 ms apart
    ClickAt(main, kLeftHalfX, kBookMiddleY);   // then turns to pages 2 and 3
    // Messages sent meanwhile are answered at once, not after the opening.
    int asked = 0, unanswered = 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 1500; Sleep(50), asked++) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 500, &result)) unanswered++;
    }
    EXPECT_EQ(unanswered, 0) << "of " << asked;
    HFONT font = PageNumberFont();
    EXPECT_TRUE(WaitUntil([&] { return ScreenShowsText(font, "-- 2 --", RECT{500, 500, 700, 600}); }, 15000));
    DeleteObject(font);
    std::string cfg = CloseAndReadSettings(folder);
    EXPECT_EQ(Int32At(cfg, kBookClosed), 0);
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 2);
}

// "Jump to page": the dialog, GO, one turn that ends on the target.
const char kGoToPage[] = "Vellora - Goto page";

TEST_F(Reader, JumpToPageFortyFromTen) {
    ReaderFolder folder("vellora-jump");
    ASSERT_NE(Start(folder, 10), nullptr);
    HWND dialog = OpenDialog(kCommandJumpToPage, kGoToPage);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 101), "10");
    SetControlText(dialog, 101, "40");
    AnswerBox(dialog, IDOK);
    WaitForBookAtRest(main, [] { return ShowsRightPage(40); });
    HFONT font = PageNumberFont();
    EXPECT_TRUE(ScreenShowsText(font, "-- 40 --", RECT{500, 500, 700, 600}));
    EXPECT_TRUE(ScreenShowsText(font, "-- 41 --", RECT{100, 500, 300, 600}));
    DeleteObject(font);
    EXPECT_EQ(Int32At(CloseAndReadSettings(folder), kCurrentPage), 40);
}

TEST_F(Reader, AForwardTurnAtTheLastSpreadStaysThere) {
    ReaderFolder folder("vellora-last");
    ASSERT_NE(Start(folder, 10), nullptr);
    std::vector<unsigned> before = ScreenArea(BookArea(main));
    HWND dialog = OpenDialog(kCommandJumpToPage, kGoToPage);
    ASSERT_NE(dialog, nullptr);
    SetControlText(dialog, 101, "99999");   // beyond the book: the last spread
    AnswerBox(dialog, IDOK);
    WaitForBookChanged(main, before);
    int last = Int32At(CloseAndReadSettings(folder), kCurrentPage);
    EXPECT_GT(last, 1000);

    ASSERT_NE(Start(folder, last), nullptr);
    // The close waits behind the click in the reader's queue: the page it
    // saves is the one the click's turn went to.
    ClickAt(main, kLeftHalfX, kBookMiddleY);
    EXPECT_EQ(Int32At(CloseAndReadSettings(folder), kCurrentPage), last);
}

TEST_F(Reader, ChaptersDialogListsAllChaptersAndJumps) {
    ReaderFolder folder("vellora-chapters");
    ASSERT_NE(Start(folder, 10), nullptr);
    std::vector<unsigned> before = ScreenArea(BookArea(main));
    // The right button on a verse opens the verse's menu, whose last entry
    // opens the list (its key J).
    ClickAt(main, kRightHalfX, kBookMiddleY, true);
    HWND menu = WaitForWindow("#32768", nullptr, 10000);
    ASSERT_NE(menu, nullptr);
    PostMessageA(menu, WM_CHAR, 'j', 0);
    HWND dialog = WaitForDialog("Vellora - Qur'an Chapters ( Surahs )");
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, 101);
    ASSERT_EQ(ListViewCount(list), 114);
    EXPECT_EQ(ListViewItemText(list, 0), "1. The Opener - Al-Fatihah");
    EXPECT_EQ(ListViewItemText(list, 2), "3. Family of Imran - Ali 'Imran");
    EXPECT_EQ(ListViewItemText(list, 113), "114. Mankind - An-Nas");
    ASSERT_TRUE(ListViewSelect(list, 2));
    AnswerBox(dialog, IDOK);
    WaitForBookChanged(main, before);
    std::string shot = UnixOutput("chapter3.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    std::string title = Lower(ReadTextInPicture(shot, 410, 90, 380, 60));
    EXPECT_NE(title.find("family of imran"), std::string::npos) << title;
    int page = Int32At(CloseAndReadSettings(folder), kCurrentPage);
    EXPECT_GT(page, 10);
    EXPECT_EQ(page % 2, 0);
}

TEST_F(Reader, MenuEntryDescriptionInTheCaption) {
    ReaderFolder folder("vellora-menu");
    ASSERT_NE(Start(folder, 4), nullptr);
    // The File menu, then the pointer on "Exit".
    ASSERT_EQ(RunUnixCommand("/usr/bin/xdotool mousemove 30 28 click 1", 10000), 0);
    ASSERT_NE(WaitForDialog(nullptr, "#32768", 5000), nullptr) << "the menu opens";
    ASSERT_EQ(RunUnixCommand("/usr/bin/xdotool mousemove 40 211", 10000), 0);
    EXPECT_TRUE(WaitForCaption(main, "Vellora (Holy Qur'an) - Menu desciption:   Close this program.", 5000))
        << WindowText(main);
    // Leaving the entry (for the separator above it) gives the title back.
    ASSERT_EQ(RunUnixCommand("/usr/bin/xdotool mousemove 40 197", 10000), 0);
    WaitUntil([&] { return WindowText(main) == kReaderTitle; }, 5000);
    EXPECT_EQ(WindowText(main), kReaderTitle);
    RunUnixCommand("/usr/bin/xdotool key Escape key Escape", 10000);
}

TEST_F(Reader, ToolbarHasItsButtonsAndTheToggleHidesIt) {
    ReaderFolder folder("vellora-toolbar");
    ASSERT_NE(Start(folder, 4), nullptr);
    HWND toolbar = GetDlgItem(main, 500);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 26);
    EXPECT_TRUE(IsWindowVisible(toolbar));
    ASSERT_TRUE(SendCommand(main, kCommandToolbar));
    EXPECT_FALSE(IsWindowVisible(toolbar));
    ASSERT_TRUE(SendCommand(main, kCommandToolbar));
    EXPECT_TRUE(IsWindowVisible(toolbar));
}

TEST_F(Reader, ToolbarTooltipsAreTheCommandDescriptions) {
    ReaderFolder folder("vellora-tooltips");
    ASSERT_NE(Start(folder, 4), nullptr);
    HWND toolbar = GetDlgItem(main, 500);
    ASSERT_NE(toolbar, nullptr);
    HWND tips = (HWND)SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0);
    ASSERT_NE(tips, nullptr);
    const struct { int command; const char* words; } buttons[] = {
        {kCommandOpenUnderlines, "open previous saved underlines"}, {kCommandPrint, "print currently selected"},
        {kCommandSearch, "search the holy"},                {kCommandJumpToPage, "jump to the specific page"},
        {kCommandHelpTopics, "help on help"}};
    for (auto& b : buttons) {
        int index = (int)SendMessageA(toolbar, TB_COMMANDTOINDEX, b.command, 0);
        ASSERT_GE(index, 0);
        RECT button = ToolbarButtonRect(toolbar, index);
        int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
        char command[128];
        snprintf(command, sizeof command, "/usr/bin/xdotool mousemove %d %d sleep 0.3 mousemove %d %d", x - 1, y, x, y);
        ASSERT_EQ(RunUnixCommand(command, 10000), 0);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tips) != 0; }, 4000)) << b.command;
        ASSERT_TRUE(WaitForPainted(tips, 5000)) << b.command;
        RECT tip;
        GetWindowRect(tips, &tip);
        std::string shot = UnixOutput("tooltip.png");
        ASSERT_TRUE(SaveXScreenshot(shot));
        std::string text = Lower(ReadTextInPicture(shot, tip.left, tip.top, tip.right - tip.left, tip.bottom - tip.top));
        EXPECT_NE(text.find(b.words), std::string::npos) << b.command << ": " << text;
        RunUnixCommand("/usr/bin/xdotool mousemove 400 400", 10000);
        WaitUntil([&] { return !IsWindowVisible(tips); }, 3000);   // gone with the pointer
    }
}

}  // namespace
