// The prayers dialog through the reader's windows: the timetable written for
// a typed place and shown on the view page, "Get" with the machine's time
// zone, a program folder the timetable cannot be written into, the calendar
// with today in red, and the praying animation with its buttons (the limits
// of its delay are held by the native tests).
// Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "month_timetable.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kTabs = 80, kCreate = 108, kGetZone = 105, kZone = 106, kLatitude = 100, kLongitude = 101,
       kTown = 104, kTimetableText = 99, kGregorian = 202, kHijri = 203, kAnimationPicture = 301, kWords = 302,
       kMeaning = 303, kRestart = 304, kPause = 305, kDelay = 306, kApplyDelay = 307 };
const size_t kLatitudeOffset = 1807;   // the place's latitude in the configuration, 8 bytes

// The page the tab control shows now: the one child dialog of the tab control.
HWND ShownPage(HWND tabs) { return FindWindowExA(tabs, 0, kReaderDialogClass, 0); }

// Selects a tab as a click on it does, and waits for its page.
HWND SelectTab(HWND tabs, int index, int pageControl) {
    RECT tab = TabItemRect(tabs, index);
    POINT at = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    ScreenToClient(tabs, &at);
    ClickAt(tabs, at.x, at.y);
    HWND page = 0;
    WaitUntil([&] { return (page = ShownPage(tabs)) && GetDlgItem(page, pageControl); }, 5000, 100);
    return page && GetDlgItem(page, pageControl) ? page : 0;
}

// Presses a page button and returns when the page has handled it.
void Press(HWND page, int id) {
    DWORD_PTR ignored;
    SendMessageTimeoutA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id), SMTO_NORMAL, 30000,
                        &ignored);
}

int CountOnScreen(HWND window, bool (*colour)(unsigned)) {
    RECT r;
    GetWindowRect(window, &r);
    int count = 0;
    for (unsigned c : ScreenArea(r)) count += colour(c) ? 1 : 0;
    return count;
}

bool IsPureRed(unsigned c) { return c == 0xFF0000; }
bool IsPureBlue(unsigned c) { return c == 0x0000FF; }

// The text of a string of the reader's string table.
std::string ReaderString(const ReaderFolder& folder, int id) {
    HMODULE exe = LoadLibraryExA(folder.File("vellora.exe").c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
    char text[4096] = "";
    if (exe) {
        LoadStringA(exe, id, text, sizeof text);
        FreeLibrary(exe);
    }
    return text;
}

// The reader with the prayers dialog open on it.
class ReaderPrayers : public ReaderSession {
protected:
    bool OpenPrayers(const ReaderFolder& folder) {
        PrepareQuietStart(folder);
        if (!Start(folder)) return false;
        dialog = OpenDialog(kCommandPrayers, "Vellora - Islamic prayers", kReaderDialogClass);
        if (!dialog) return false;
        tabs = GetDlgItem(dialog, kTabs);
        return tabs && WaitUntil([&] { return ShownPage(tabs) != 0; }, 5000, 100);
    }
    // Cancel ends the dialog; the reader then closes as usual.
    long CloseAll() {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitForWindowGone(dialog, 5000);
        return Close();
    }
    HWND dialog = 0, tabs = 0;
};

TEST_F(ReaderPrayers, TimetableForATypedPlaceShowsOnTheViewPage) {
    ReaderFolder folder("vellora-prayers");
    ASSERT_TRUE(OpenPrayers(folder));
    HWND options = ShownPage(tabs);
    ASSERT_NE(GetDlgItem(options, kCreate), nullptr) << "the dialog opens on the options page";

    // "Get": the machine's standard offset from Greenwich in whole hours.
    TIME_ZONE_INFORMATION zone;
    ASSERT_NE(GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
    Press(options, kGetZone);
    EXPECT_EQ(ControlText(options, kZone), std::to_string(-zone.Bias / 60));

    SetControlText(options, kLatitude, "21.42");
    SetControlText(options, kLongitude, "39.83");
    SetControlText(options, kTown, "Makkah");
    SetControlText(options, kZone, "3");
    Press(options, kCreate);
    HWND view = 0;
    WaitUntil(
        [&] {
            HWND page = ShownPage(tabs);
            if (page && GetDlgItem(page, kTimetableText)) view = page;
            return view != 0;
        },
        5000, 100);
    ASSERT_NE(view, nullptr) << "the view page follows the written timetable";
    SYSTEMTIME today;
    GetLocalTime(&today);
    std::string expected = BuildMonthTimetable(3, 39.83, 21.42, today.wYear, today.wMonth);
    std::string written = folder.Read("PrayingTimes.txt");
    EXPECT_EQ(written, expected) << "this month's timetable for the typed place";
    EXPECT_EQ(ControlText(view, kTimetableText), written) << "the view page shows the file as written";

    // A folder the timetable cannot be written into: the message, and the
    // dialog stays open.
    HWND calculation = SelectTab(tabs, 0, kCreate);
    ASSERT_NE(calculation, nullptr);
    EXPECT_EQ(ControlText(calculation, kLatitude), "21.42") << "the typed place was kept";
    folder.Remove("PrayingTimes.txt");
    std::filesystem::create_directory(folder.File("PrayingTimes.txt"));
    PostMessageA(calculation, WM_COMMAND, MAKEWPARAM(kCreate, BN_CLICKED), (LPARAM)GetDlgItem(calculation, kCreate));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Can not open file: " + folder.File("PrayingTimes.txt"));
    AnswerBox(box);
    Answers(dialog);   // once it answers, the button's handler has returned
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_TRUE(IsWindow(calculation)) << "the options page stays";

    EXPECT_EQ(CloseAll(), 0) << "the reader went on and closes normally";
    std::string cfg = folder.Read("vellora.cfg");
    double latitude = 0;
    memcpy(&latitude, cfg.data() + kLatitudeOffset, 8);
    EXPECT_DOUBLE_EQ(latitude, 21.42) << "the place is kept in the configuration";
}

TEST_F(ReaderPrayers, CalendarShowsTodayInRedInBothModes) {
    ReaderFolder folder("vellora-calendar");
    ASSERT_TRUE(OpenPrayers(folder));
    HWND calendar = SelectTab(tabs, 2, kHijri);
    ASSERT_NE(calendar, nullptr);
    WaitUntil([&] { return CountOnScreen(calendar, IsPureRed) > 4 && CountOnScreen(calendar, IsPureBlue) > 17 * 60; },
              5000, 100);
    EXPECT_EQ(IsDlgButtonChecked(calendar, kHijri), BST_CHECKED) << "the calendar opens in Hijri";
    SaveXScreenshot(UnixOutput("calendar-hijri.png"));
    EXPECT_GT(CountOnScreen(calendar, IsPureRed), 4) << "today's date in red";
    EXPECT_GT(CountOnScreen(calendar, IsPureBlue), 17 * 60) << "the current month's header in blue";

    // A click on the radio button: it checks itself and tells the page.
    SendMessageA(GetDlgItem(calendar, kGregorian), BM_CLICK, 0, 0);
    WaitUntil([&] { return CountOnScreen(calendar, IsPureRed) > 4; }, 5000, 100);
    SaveXScreenshot(UnixOutput("calendar-gregorian.png"));
    EXPECT_GT(CountOnScreen(calendar, IsPureRed), 4);
    SYSTEMTIME today;
    GetLocalTime(&today);
    const char* months[] = {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"};
    EXPECT_EQ(ControlText(calendar, 220 + today.wMonth - 1), months[today.wMonth - 1]);
    EXPECT_EQ(ControlText(calendar, 200), std::to_string(today.wYear));

    // The mode lasts for the run: the page opens again in Gregorian.
    ASSERT_NE(SelectTab(tabs, 0, kCreate), nullptr);
    calendar = SelectTab(tabs, 2, kHijri);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(calendar, kGregorian), BST_CHECKED);
    EXPECT_EQ(CloseAll(), 0);
}

TEST_F(ReaderPrayers, AnimationRunsToItsEndPausesAndRestarts) {
    ReaderFolder folder("vellora-animation");
    ASSERT_TRUE(OpenPrayers(folder));
    HWND page = SelectTab(tabs, 3, kAnimationPicture);
    ASSERT_NE(page, nullptr);
    WaitUntil([&] { return !ControlText(page, kWords).empty(); }, 5000);
    EXPECT_FALSE(ControlText(page, kWords).empty()) << "the introduction shows when the page opens";
    HWND picture = GetDlgItem(page, kAnimationPicture);
    RECT area;
    GetWindowRect(picture, &area);

    // Fajr at the fastest pace runs through to the closing supplication.
    SetControlText(page, kDelay, "5");
    Press(page, kApplyDelay);
    Press(page, kRestart);
    EXPECT_EQ(ControlText(page, kPause), "Pause");
    std::string closing = ReaderString(folder, 2005);
    ASSERT_FALSE(closing.empty());
    bool reachedEnd = WaitUntil([&] { return ControlText(page, kMeaning).rfind(closing, 0) == 0; }, 30000, 100);
    EXPECT_TRUE(reachedEnd) << "the prayer runs to its closing supplication";
    SaveXScreenshot(UnixOutput("animation-end.png"));
    EXPECT_GT(CountDrawnPixels(area), 500) << "the figures are drawn";

    // Pause holds the figure; Resume goes on from there.
    std::vector<unsigned> ended = ScreenArea(area);
    Press(page, kRestart);
    WaitUntil([&] { return ScreenArea(area) != ended; }, 5000);   // running again
    Press(page, kPause);
    EXPECT_EQ(ControlText(page, kPause), "Resume");
    std::vector<unsigned> held = StillScreenArea(area, 5000);
    ASSERT_FALSE(held.empty()) << "the figure stands still once paused";
    Sleep(600);   // a stillness to watch: nothing may move meanwhile
    EXPECT_EQ(ScreenArea(area), held) << "nothing moves while paused";
    Press(page, kPause);
    EXPECT_EQ(ControlText(page, kPause), "Pause");
    bool moved = WaitUntil([&] { return ScreenArea(area) != held; }, 3000, 100);
    EXPECT_TRUE(moved) << "the animation goes on after Resume";

    EXPECT_EQ(CloseAll(), 0);
}

}  // namespace
