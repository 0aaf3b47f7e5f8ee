// The reader from the keyboard alone: every step below is a key pressed
// through X (xdotool) on the reader's window, never a click or a posted
// command. Turning forward and back the way the book lies, keys pressed
// during a turn, Go to with its messages, the copy of the spread read back,
// a search and its hits by F3, bookmarks added, renamed and deleted, Back
// several steps deep, play and pause, F1, and the quit.
// Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "book_on_screen.h"
#include "file_printer.h"
#include "reader_session.h"
#include "window_driver.h"
#include "../../reader/resources/resource_ids.h"
#include "command_ids.h"

namespace {

const char kGoToCaption[] = "Vellora - Go to";
const char kAddBookmarkCaption[] = "Vellora - Add bookmark";
const char kBookmarksCaption[] = "Vellora - Bookmarks";
const char kSearchCaption[] = "Vellora - Search";
const char kHelpViewerClass[] = "HH Parent";
const char kKeysPrinter[] = "Vellora Keys Printer";
enum { kSoundBarShown = 1543, kBarPlay = 402, kBarPause = 403 };

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)tolower(c); });
    return s;
}

// Small grey text (a menu's) read by tesseract from a part of a screenshot,
// enlarged and cut to black and white first.
std::string ReadGreyText(const std::string& shot, RECT part) {
    std::string region = shot + ".keys.png", base = shot + ".keys";
    char geometry[64];
    snprintf(geometry, sizeof geometry, "%ldx%ld+%ld+%ld", (long)(part.right - part.left), (long)(part.bottom - part.top),
             (long)part.left, (long)part.top);
    if (RunUnixCommand("/usr/bin/convert " + shot + " -crop " + geometry +
                           " +repage -colorspace Gray -resize 400% -threshold 70% " + region,
                       30000) != 0 ||
        RunUnixCommand("/usr/bin/tesseract " + region + " " + base + " --psm 6 2>/dev/null", 60000) != 0)
        return "";
    std::ifstream in(WindowsPathOfUnix(base + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A stretch of the left page: dark while the book is closed.
const RECT kLeftPageArea = {20, 200, 200, 400};

class Keyboard : public ReaderSession {
protected:
    HWND Start(ReaderFolder& folder, int page, int delay = 10) {
        PrepareQuietStart(folder, page);
        folder.SetSettingsInt(kPageAnimation, 1);
        folder.SetSettingsInt(kAnimationDelay, delay);
        return ReaderSession::Start(folder);
    }
    // Keys as xdotool names them ("ctrl+g", "Left", "shift+F3"), to the
    // window that has the keyboard.
    static bool Keys(const std::string& keys) {
        return RunUnixCommand("/usr/bin/xdotool key --delay 80 " + keys, 10000) == 0;
    }
    static bool Type(const std::string& text) {
        return RunUnixCommand("/usr/bin/xdotool type --delay 60 '" + text + "'", 10000) == 0;
    }
    // Whether the spread's right page shows its number.
    static bool ShowsRightPage(int page) {
        HFONT font = CreateFontA(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0);
        bool shown = ScreenShowsText(font, "-- " + std::to_string(page) + " --", RECT{500, 500, 700, 600});
        DeleteObject(font);
        return shown;
    }
    bool TurnsTo(const std::string& keys, int page) {
        if (!Keys(keys)) return false;
        return WaitForBookAtRest(main, [&] { return ShowsRightPage(page); });
    }
    // The spread as Ctrl+C copies it, once the clipboard holds a new copy.
    std::string CopySpread() {
        WaitForBookStill(main);
        EmptyTheClipboard();
        DWORD emptied = GetClipboardSequenceNumber();
        Keys("ctrl+c");
        WaitUntil([&] { return GetClipboardSequenceNumber() != emptied && IsClipboardFormatAvailable(CF_UNICODETEXT); },
                  10000);

        return ClipboardText();
    }
    // Presses keys and waits for the book to show another spread, at rest.
    std::string CopyAfter(const std::string& keys, const std::string& before) {
        if (!keys.empty()) Keys(keys);
        std::string now;
        WaitUntil(
            [&] {
                now = CopySpread();
                return now != before && !now.empty();
            },
            20000, 200);
        return now;
    }
    HWND Dialog(const char* caption) { return WaitForDialog(caption, nullptr, 15000); }
    bool Gone(HWND dialog) { return WaitForWindowGone(dialog, 10000); }
    void Shot(const char* name) { SaveXScreenshot(UnixOutput(name)); }
};

TEST_F(Keyboard, TurnsTheWayTheBookLies) {
    ReaderFolder folder("vellora-keys-turn");
    ASSERT_NE(Start(folder, 10), nullptr);
    // The next page of a right-to-left book is on the left.
    EXPECT_TRUE(TurnsTo("Left", 12));
    EXPECT_TRUE(TurnsTo("Right", 10));
    EXPECT_TRUE(TurnsTo("Next", 12));    // Page Down
    EXPECT_TRUE(TurnsTo("Prior", 10));   // Page Up
    EXPECT_TRUE(TurnsTo("space", 12));
    EXPECT_TRUE(TurnsTo("shift+space", 10));
    std::string before = CopySpread();
    std::string last = CopyAfter("End", before);
    EXPECT_NE(last.find("[114.6]"), std::string::npos) << "the last spread ends the book: " << last.substr(0, 300);
    Shot("keys-last-spread.png");
    // Home: the first spread with text, chapter 1's.
    std::string first = CopyAfter("Home", last);
    EXPECT_NE(first.find("[1.1]"), std::string::npos) << first.substr(0, 300);
    Shot("keys-first-spread.png");
    // Ctrl+Home closes the book: its left half goes black.
    ASSERT_TRUE(Keys("ctrl+Home"));
    EXPECT_TRUE(WaitForBookAtRest(main, [&] { return CountDrawnPixels(kLeftPageArea) < 50; }));
    Shot("keys-closed.png");
    // Any turn opens it.
    ASSERT_TRUE(Keys("Left"));
    EXPECT_TRUE(WaitForBookAtRest(main, [&] { return CountDrawnPixels(kLeftPageArea) > 500; }));
    ASSERT_TRUE(Keys("alt+F4"));
    EXPECT_EQ(WaitForExit(&reader, 30000), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kBookClosed), 0);
}

// Go to a page past the book names its last page; that page is the last one
// the box takes, and it shows the book's end.
TEST_F(Keyboard, GoToAPagePastTheBookNamesTheLastPage) {
    ReaderFolder folder("vellora-keys-last-page");
    ASSERT_NE(Start(folder, 10), nullptr);
    const std::string start = CopySpread();
    ASSERT_TRUE(Keys("ctrl+g"));
    HWND go = Dialog(kGoToCaption);
    ASSERT_NE(go, nullptr);
    const char kPast[] = "There is no page %d: the book's last page is %d.";
    int asked = 0, last = 0;
    Type("p5000");
    Keys("Return");
    ASSERT_TRUE(WaitUntil([&] { return sscanf(ControlText(go, IDC_GOTO_PROBLEM).c_str(), kPast, &asked, &last) == 2; },
                          5000)) << ControlText(go, IDC_GOTO_PROBLEM);
    EXPECT_EQ(asked, 5000);
    ASSERT_GT(last, 10);
    ASSERT_LT(last, 5000);
    char said[160];
    snprintf(said, sizeof said, kPast, last + 1, last);
    Type("p" + std::to_string(last + 1));  // the text was selected: it is replaced
    Keys("Return");
    EXPECT_TRUE(WaitForControlText(go, IDC_GOTO_PROBLEM, said, 5000)) << ControlText(go, IDC_GOTO_PROBLEM);
    Type("p" + std::to_string(last));
    Keys("Return");
    EXPECT_TRUE(Gone(go));
    WaitForBookStill(main);
    Shot("keys-goto-last-page.png");
    const std::string end = CopyAfter("", start);
    EXPECT_NE(end.find("[114.6]"), std::string::npos) << end.substr(0, 300);
    EXPECT_EQ(Close(), 0);
}

// A bookmark needs a verse on the pages: on the closed book Ctrl+D says so,
// and nothing is kept.
TEST_F(Keyboard, ABookmarkOnTheClosedBookIsRefused) {
    ReaderFolder folder("vellora-keys-closed-mark");
    ASSERT_NE(Start(folder, 10), nullptr);
    ASSERT_TRUE(Keys("ctrl+Home"));
    ASSERT_TRUE(WaitForBookAtRest(main, [&] { return CountDrawnPixels(kLeftPageArea) < 50; })) << "the book is closed";
    ASSERT_TRUE(Keys("ctrl+d"));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "These pages show no verse to mark.");
    AnswerBox(box);
    EXPECT_EQ(WaitForDialog(kAddBookmarkCaption, nullptr, 0), nullptr) << "no bookmark dialog";
    EXPECT_EQ(folder.Read("bookmarks.ini"), "");
    EXPECT_EQ(Close(), 0);
}

TEST_F(Keyboard, MenuEntriesShowTheirKeys) {
    ReaderFolder folder("vellora-keys-menu");
    ASSERT_NE(Start(folder, 10), nullptr);
    // F10 takes the menu bar, the arrows open the fourth menu, the Qur'an's.
    ASSERT_TRUE(Keys("F10 Right Right Right Down"));
    HWND menu = WaitForWindow("#32768", nullptr, 5000);
    ASSERT_NE(menu, nullptr) << "the menu opens";
    RECT area;
    GetWindowRect(menu, &area);
    WaitUntil([&] { return CountDrawnPixels(area) > 500; }, 5000);
    std::string shot = UnixOutput("keys-menu.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    // The keys' column: the entries' right third.
    int width = area.right - area.left;
    std::string text = Lower(ReadGreyText(shot, RECT{area.right - width / 3, area.top, area.right, area.bottom}));
    for (const char* key : {"ctrl+g", "alt+left", "ctrl+d", "ctrl+b"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in: " << text;
    Keys("Escape Escape");
    EXPECT_TRUE(WaitForWindowGone(menu, 5000));
}

// Each dialog of the menus: Tab goes round it, Esc closes it; a mnemonic
// works where one is checked.
TEST_F(Keyboard, EveryDialogClosesWithEsc) {
    ReaderFolder folder("vellora-keys-dialogs");
    folder.SetSettingsInt(kSoundBarShown, 1);
    // The print dialogs open only where there is a printer.
    ASSERT_TRUE(InstallFilePrinter(kKeysPrinter, UnixOutput("keys-printed.ps"), false));
    struct PrinterRemoved {
        ~PrinterRemoved() { RemoveFilePrinter(kKeysPrinter); }
    } printerRemoved;
    ASSERT_NE(Start(folder, 10), nullptr);
    const struct {
        int command;
        const char* caption;
    } kDialogs[] = {
        {kCommandOptions, "Vellora - Options"},
        {kCommandTranslations, "Vellora - The Holy Qur'an translations"},
        {kCommandNamesOfAllah, "The names of Allah Subhanahu Wa Ta'ala"},
        {kCommandFont, "Vellora - Text Font & Colors"},
        {kCommandSearch, "Vellora - Search"},
        {kCommandPageImage, "Vellora - New animation page"},
        {kCommandPrayers, "Vellora - Islamic prayers"},
        {kCommandJumpToPage, "Vellora - Goto page"},
        {kCommandJumpToChapter, "Vellora - Qur'an Chapters ( Surahs )"},
        {kCommandJumpToUnderline, "Vellora - Underlines"},
        {kCommandHtmlPages, "Vellora - Create HTML pages"},
        {kCommandGoTo, kGoToCaption},
        {kCommandBookmarks, kBookmarksCaption},
        {kCommandAddBookmark, kAddBookmarkCaption},
        {kCommandSoundLists, "Vellora - sound files"},
        {kCommandPrintSetup, "Vellora - Page Setup / Print"},
        {kCommandPrint, "Print"},
        {kCommandAbout, "Vellora - About"},
    };
    for (const auto& d : kDialogs) {
        SCOPED_TRACE(d.caption);
        HWND dialog = OpenDialog(d.command, d.caption);
        ASSERT_NE(dialog, nullptr);
        WaitUntil([&] { return GetForegroundWindow() == dialog; }, 5000);
        Keys("Tab Tab Tab");
        if (d.command == kCommandSearch) {
            bool before = IsDlgButtonChecked(dialog, IDC_MATCH_WORD) == BST_CHECKED;
            Keys("alt+m");
            EXPECT_TRUE(WaitUntil([&] { return (IsDlgButtonChecked(dialog, IDC_MATCH_WORD) == BST_CHECKED) != before; },
                                  5000))
                << "Alt+M flips Match word";
            Keys("alt+m");
        }
        Keys("Escape");
        EXPECT_TRUE(Gone(dialog)) << "Esc closes it";
        if (!Gone(dialog)) PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(Close(), 0);
}

TEST_F(Keyboard, KeysPressedDuringATurnEachTurnAPageOnceItIsOver) {
    ReaderFolder folder("vellora-keys-waiting");
    // 16 frames 60 ms apart: the keys after the first arrive while it turns.
    ASSERT_NE(Start(folder, 10, 60), nullptr);
    ASSERT_TRUE(RunUnixCommand("/usr/bin/xdotool key --delay 30 Left Left Left Right", 10000) == 0);
    EXPECT_TRUE(WaitUntil([&] { return ShowsRightPage(14); }, 15000));
    WaitForBookStill(main);
    EXPECT_TRUE(ShowsRightPage(14)) << "three forward and one back from 10";
    ASSERT_EQ(Close(), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kCurrentPage), 14);
}

TEST_F(Keyboard, GoToSearchBookmarksBackPlayAndQuit) {
    ReaderFolder folder("vellora-keys-story");
    folder.SetSettingsInt(kSoundBarShown, 1);
    ASSERT_NE(Start(folder, 10), nullptr);
    std::string start = CopySpread();
    ASSERT_FALSE(start.empty());

    // Go to: a verse the chapter lacks is named in the box, which stays open.
    ASSERT_TRUE(Keys("ctrl+g"));
    HWND go = Dialog(kGoToCaption);
    ASSERT_NE(go, nullptr);
    Type("2:300");
    Keys("Return");
    EXPECT_TRUE(WaitForControlText(go, IDC_GOTO_PROBLEM, "Chapter 2 has no verse 300: its verses are 1 to 286.", 5000))
        << ControlText(go, IDC_GOTO_PROBLEM);
    Shot("keys-goto-no-verse.png");
    Type("garbage");  // the text was selected: it is replaced
    Keys("Return");
    EXPECT_TRUE(WaitForControlText(go, IDC_GOTO_PROBLEM,
                                   "Type a chapter (114), a chapter and verse (2:255) or a page (p40).", 5000));
    // F1 in the box: its Help button's topic.
    ASSERT_TRUE(Keys("F1"));
    HWND keysHelp = WaitForDialog(nullptr, kHelpViewerClass, 20000);
    ASSERT_NE(keysHelp, nullptr) << "F1 in the Go to box";
    EXPECT_TRUE(WaitForCaption(keysHelp, "Vellora Help - Keyboard", 10000)) << WindowText(keysHelp);
    Keys("alt+F4");
    EXPECT_TRUE(Gone(keysHelp));
    EXPECT_NE(Dialog(kGoToCaption), nullptr);
    Keys("Escape");
    EXPECT_TRUE(Gone(go)) << "Esc closes the box";
    EXPECT_EQ(CopySpread(), start) << "nothing moved";

    ASSERT_TRUE(Keys("ctrl+g"));
    go = Dialog(kGoToCaption);
    ASSERT_NE(go, nullptr);
    Type("2 : 255");
    Keys("Return");
    EXPECT_TRUE(Gone(go));
    std::string throne = CopyAfter("", start);
    EXPECT_NE(throne.find("[2.255]"), std::string::npos) << throne.substr(0, 400);
    Shot("keys-goto-2-255.png");

    // A bookmark there, named as typed.
    ASSERT_TRUE(Keys("ctrl+d"));
    HWND add = Dialog(kAddBookmarkCaption);
    ASSERT_NE(add, nullptr);
    std::string place = ControlText(add, IDC_BOOKMARK_PLACE);
    EXPECT_EQ(place.rfind("Bookmark at verse 2:", 0), 0u) << place;
    Type("Throne");
    Keys("Return");
    EXPECT_TRUE(Gone(add));
    std::string marked = place.substr(strlen("Bookmark at verse "));
    EXPECT_EQ(folder.Read("bookmarks.ini"), "bookmark=" + marked + " Throne\r\n");

    // Elsewhere, then Back twice: the verse's spread, then the start.
    ASSERT_TRUE(Keys("ctrl+g"));
    go = Dialog(kGoToCaption);
    ASSERT_NE(go, nullptr);
    Type("114");
    Keys("Return");
    EXPECT_TRUE(Gone(go));
    std::string last = CopyAfter("", throne);
    EXPECT_NE(last.find("[114.1]"), std::string::npos) << last.substr(0, 400);
    EXPECT_EQ(CopyAfter("alt+Left", last), throne) << "Back to 2:255";
    EXPECT_TRUE(TurnsTo("alt+Left", 10)) << "Back again to where the reading began";

    // The bookmark from its list.
    ASSERT_TRUE(Keys("ctrl+b"));
    HWND list = Dialog(kBookmarksCaption);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendDlgItemMessageA(list, IDC_BOOKMARK_LIST, LB_GETCOUNT, 0, 0), 1);
    Shot("keys-bookmarks.png");
    Keys("Return");  // Go to, the default button
    EXPECT_TRUE(Gone(list));
    EXPECT_EQ(CopyAfter("", start), throne) << "the bookmark's spread";

    // Rename and delete, by the buttons' letters.
    ASSERT_TRUE(Keys("ctrl+b"));
    list = Dialog(kBookmarksCaption);
    ASSERT_NE(list, nullptr);
    Keys("alt+n ctrl+a");
    Type("The Throne verse");
    Keys("alt+r");
    EXPECT_TRUE(WaitUntil([&] { return folder.Read("bookmarks.ini") == "bookmark=" + marked + " The Throne verse\r\n"; },
                          5000))
        << folder.Read("bookmarks.ini");
    Keys("alt+d");
    EXPECT_TRUE(WaitUntil([&] { return folder.Read("bookmarks.ini").empty(); }, 5000)) << folder.Read("bookmarks.ini");
    EXPECT_EQ(SendDlgItemMessageA(list, IDC_BOOKMARK_LIST, LB_GETCOUNT, 0, 0), 0);
    Keys("Escape");
    EXPECT_TRUE(Gone(list));

    // Search, closed with Esc; F3 and Shift+F3 step through its hits.
    ASSERT_TRUE(Keys("ctrl+f"));
    HWND search = Dialog(kSearchCaption);
    ASSERT_NE(search, nullptr);
    Type("Throne");
    Keys("Return");
    EXPECT_TRUE(WaitUntil([&] { return ControlText(search, IDC_FIND_STATUS).rfind("Total cases found = ", 0) == 0; },
                          20000))
        << ControlText(search, IDC_FIND_STATUS);
    int hits = atoi(ControlText(search, IDC_FIND_STATUS).c_str() + strlen("Total cases found = "));
    EXPECT_GT(hits, 3);
    Keys("Escape");
    EXPECT_TRUE(Gone(search));
    std::string first = CopyAfter("F3", throne);
    EXPECT_NE(Lower(first).find("throne"), std::string::npos);
    Shot("keys-first-hit.png");
    std::string second = CopyAfter("F3", first);
    EXPECT_NE(Lower(second).find("throne"), std::string::npos);
    EXPECT_EQ(CopyAfter("shift+F3", second), first) << "Shift+F3 goes back a hit";

    // F1 over the book: the reading topic.
    ASSERT_TRUE(Keys("F1"));
    HWND viewer = WaitForDialog(nullptr, kHelpViewerClass, 20000);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(WaitForCaption(viewer, "Vellora Help - Reading the Book", 10000)) << WindowText(viewer);
    Keys("alt+F4");
    EXPECT_TRUE(Gone(viewer));

    // Play and pause: chapter 1's recitation from the spread of chapter 1.
    HWND bar = WaitForDialog("Vellora - Sound bar", "Sound");
    ASSERT_NE(bar, nullptr);
    std::string opening = CopyAfter("Home", second);
    EXPECT_NE(opening.find("[1.1]"), std::string::npos);
    auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(bar, id)) != 0; };
    ASSERT_TRUE(Keys("ctrl+space"));
    EXPECT_TRUE(WaitUntil([&] { return !enabled(kBarPlay) && enabled(kBarPause); }, 10000)) << "playing";
    ASSERT_TRUE(Keys("ctrl+space"));
    EXPECT_TRUE(WaitUntil([&] { return enabled(kBarPlay) && !enabled(kBarPause); }, 10000)) << "paused";
    Shot("keys-paused.png");
    ASSERT_TRUE(Keys("ctrl+space"));
    EXPECT_TRUE(WaitUntil([&] { return !enabled(kBarPlay) && enabled(kBarPause); }, 10000)) << "going on";
    ASSERT_TRUE(Keys("ctrl+space"));

    ASSERT_TRUE(Keys("alt+F4"));
    EXPECT_EQ(WaitForExit(&reader, 30000), 0);
}

}  // namespace
