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

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "month_timetable.h"
#include "zone_rules.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kTabs = 80, kCreate = 108, kGetZone = 105, kZone = 106, kLatitude = 100, kLongitude = 101,
       kTown = 104, kMonth = 102, kZoneList = 109, kMethod = 110, kTimetableText = 99, kGregorian = 202,
       kHijri = 203, kHijriYear = 201, kPreviousYear = 204, kNextYear = 205, kAdjustment = 206, kCalendarNote = 207,
       kFirstGrid = 240, kAnimationPicture = 301, kWords = 302, kMeaning = 303, kRestart = 304, kPause = 305,
       kDelay = 306, kApplyDelay = 307 };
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

// Chooses the entry of a drop-down list that begins with `prefix`, as a
// user's choice does: selected, and the page told.
bool ChooseListEntry(HWND page, int id, const std::string& prefix) {
    HWND list = GetDlgItem(page, id);
    LRESULT row = SendMessageA(list, CB_FINDSTRING, (WPARAM)-1, (LPARAM)prefix.c_str());
    if (row < 0) return false;
    SendMessageA(list, CB_SETCURSEL, (WPARAM)row, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
    return true;
}

// A zone's rules and name as the registry states them, read apart from the
// reader.
bool RegistryZone(const char* key, ZoneRules* rules, std::string* displayName) {
    std::string path = std::string("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones\\") + key;
    unsigned char tzi[64];
    char display[512] = "";
    DWORD size = sizeof tzi, displaySize = sizeof display;
    return RegGetValueA(HKEY_LOCAL_MACHINE, path.c_str(), "TZI", RRF_RT_REG_BINARY, 0, tzi, &size) == ERROR_SUCCESS &&
           ReadZoneRules(tzi, size, rules) &&
           RegGetValueA(HKEY_LOCAL_MACHINE, path.c_str(), "Display", RRF_RT_REG_SZ, 0, display, &displaySize) ==
               ERROR_SUCCESS &&
           (*displayName = display, true);
}

// The day lines of a timetable: the day's number and its six clock times in
// minutes of the day (-1 for "--:--").
struct DayLine {
    int day;
    int minutes[6];
};
std::vector<DayLine> DayLines(const std::string& timetable) {
    std::vector<DayLine> days;
    size_t start = 0;
    for (size_t end; (end = timetable.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = timetable.substr(start, end - start);
        DayLine parsed{};
        char weekday[4];
        int h[6], m[6];
        if (sscanf(line.c_str(), "%d %3s %d:%d %d:%d %d:%d %d:%d %d:%d %d:%d", &parsed.day, weekday, &h[0], &m[0],
                   &h[1], &m[1], &h[2], &m[2], &h[3], &m[3], &h[4], &m[4], &h[5], &m[5]) != 14)
            continue;
        for (int i = 0; i < 6; i++) parsed.minutes[i] = h[i] * 60 + m[i];
        days.push_back(parsed);
    }
    return days;
}
enum { kNoonColumn = 2 };

// Pixels of the day numbers' ink (a dark grey or black, the 3-D shadow
// colour) in a month grid, below its header.
int InkInGrid(HWND page, int month) {
    RECT r;
    GetWindowRect(GetDlgItem(page, kFirstGrid + month - 1), &r);
    r.top += 17;
    int ink = 0;
    for (unsigned c : ScreenArea(r)) {
        unsigned red = c >> 16 & 0xFF, green = c >> 8 & 0xFF, blue = c & 0xFF;
        ink += red == green && green == blue && red < 0xA0;
    }
    return ink;
}

// Where today's red number stands on the calendar page, pixel by pixel:
// its place and its digits.
std::vector<size_t> RedPixels(HWND page) {
    RECT r;
    GetWindowRect(page, &r);
    std::vector<unsigned> pixels = ScreenArea(r);
    std::vector<size_t> red;
    for (size_t i = 0; i < pixels.size(); i++)
        if (IsPureRed(pixels[i])) red.push_back(i);
    return red;
}
// 0 = Sunday, as the system reckons it.
int WeekdayOf(int year, int month, int day) {
    SYSTEMTIME date = {};
    date.wYear = (WORD)year;
    date.wMonth = (WORD)month;
    date.wDay = (WORD)day;
    FILETIME time;
    SystemTimeToFileTime(&date, &time);
    FileTimeToSystemTime(&time, &date);
    return date.wDayOfWeek;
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

// Delhi on Indian time, five and a half hours from Greenwich: noon comes
// near 12:20, not half an hour off as whole hours would put it.
TEST_F(ReaderPrayers, TimetableForDelhiKeepsTheZonesHalfHour) {
    ReaderFolder folder("vellora-prayers-delhi");
    ASSERT_TRUE(OpenPrayers(folder));
    HWND options = ShownPage(tabs);
    ASSERT_NE(GetDlgItem(options, kZoneList), nullptr);
    SetControlText(options, kLatitude, "28.61");
    SetControlText(options, kLongitude, "77.21");
    SetControlText(options, kTown, "Delhi");
    ASSERT_TRUE(ChooseListEntry(options, kZoneList, "(UTC+05:30)"));
    EXPECT_EQ(ControlText(options, kZone), "5:30") << "the zone's offset shows in the field";
    SendDlgItemMessageA(options, kMonth, CB_SETCURSEL, 3, 0);   // April
    ASSERT_TRUE(WaitForPainted(options, 5000));
    SaveXScreenshot(UnixOutput("prayer-options-delhi.png"));
    Press(options, kCreate);
    ASSERT_TRUE(WaitUntil([&] { HWND page = ShownPage(tabs); return page && GetDlgItem(page, kTimetableText); }, 5000, 100));

    SYSTEMTIME today;
    GetLocalTime(&today);
    TimetableRequest request;
    request.latitudeDegrees = 28.61;
    request.longitudeDegrees = 77.21;
    ASSERT_TRUE(RegistryZone("India Standard Time", &request.zone, &request.zoneName));
    ASSERT_EQ(request.zoneName.rfind("(UTC+05:30)", 0), 0u) << request.zoneName;
    std::string written = folder.Read("PrayingTimes.txt");
    EXPECT_EQ(written, BuildMonthTimetable(request, today.wYear, 4));
    EXPECT_NE(written.find("Time zone: " + request.zoneName + "\r\n"), std::string::npos) << "the header names the zone";
    std::vector<DayLine> days = DayLines(written);
    ASSERT_EQ(days.size(), 30u);
    for (const DayLine& day : days) {
        EXPECT_GE(day.minutes[kNoonColumn], 12 * 60 + 15) << "April " << day.day;
        EXPECT_LE(day.minutes[kNoonColumn], 12 * 60 + 26) << "April " << day.day;
    }
    EXPECT_EQ(CloseAll(), 0);
    std::string kept = folder.Read("prayers.ini");
    EXPECT_NE(kept.find("zone=India Standard Time\r\n"), std::string::npos) << "the zone is kept with the companion: " << kept;
}

// A European zone with its daylight saving: from the last Sunday of March
// every time is an hour later on the clock.
TEST_F(ReaderPrayers, EuropeanMarchShiftsAnHourAfterItsLastSunday) {
    ReaderFolder folder("vellora-prayers-berlin");
    ASSERT_TRUE(OpenPrayers(folder));
    HWND options = ShownPage(tabs);
    SetControlText(options, kLatitude, "52.52");
    SetControlText(options, kLongitude, "13.40");
    ASSERT_TRUE(ChooseListEntry(options, kZoneList, "(UTC+01:00) Amsterdam"));
    SendDlgItemMessageA(options, kMonth, CB_SETCURSEL, 2, 0);   // March
    Press(options, kCreate);
    ASSERT_TRUE(WaitUntil([&] { HWND page = ShownPage(tabs); return page && GetDlgItem(page, kTimetableText); }, 5000, 100));
    std::vector<DayLine> days = DayLines(folder.Read("PrayingTimes.txt"));
    ASSERT_EQ(days.size(), 31u);
    SYSTEMTIME today;
    GetLocalTime(&today);
    int lastSunday = 31;
    while (WeekdayOf(today.wYear, 3, lastSunday) != 0) lastSunday--;
    for (const DayLine& day : days) {
        int noon = day.minutes[kNoonColumn];
        if (day.day < lastSunday) {
            EXPECT_TRUE(noon >= 12 * 60 + 5 && noon <= 12 * 60 + 20) << "March " << day.day << " noon " << noon;
        } else {
            EXPECT_TRUE(noon >= 13 * 60 + 5 && noon <= 13 * 60 + 20) << "March " << day.day << " noon " << noon;
        }
    }
    EXPECT_NEAR(days[lastSunday - 1].minutes[kNoonColumn] - days[lastSunday - 2].minutes[kNoonColumn], 60, 1)
        << "the clock moves on by an hour";
    EXPECT_EQ(CloseAll(), 0);
}

// The arrows reach the Hijri years after 1450, whose months show all their
// days; past the table the page says the year is estimated; the adjustment
// moves today's mark and is kept.
TEST_F(ReaderPrayers, CalendarShowsLaterHijriYearsAndTheAdjustmentMovesToday) {
    ReaderFolder folder("vellora-calendar-years");
    ASSERT_TRUE(OpenPrayers(folder));
    HWND calendar = SelectTab(tabs, 2, kHijri);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return CountOnScreen(calendar, IsPureRed) > 4; }, 5000, 100));
    std::vector<size_t> todayMark = RedPixels(calendar);

    for (int i = 0; i < 10 && ControlText(calendar, kHijriYear) != "1451"; i++) Press(calendar, kNextYear);
    ASSERT_EQ(ControlText(calendar, kHijriYear), "1451");
    ASSERT_TRUE(WaitForPainted(calendar, 5000));
    SaveXScreenshot(UnixOutput("calendar-hijri-1451.png"));
    for (int month = 1; month <= 12; month++) EXPECT_GT(InkInGrid(calendar, month), 150) << "the days of month " << month;
    EXPECT_EQ(ControlText(calendar, kCalendarNote), "") << "1451 is in the table";
    EXPECT_EQ(CountOnScreen(calendar, IsPureRed), 0) << "today is not in 1451";

    for (int i = 0; i < 60 && IsWindowEnabled(GetDlgItem(calendar, kNextYear)); i++) Press(calendar, kNextYear);
    EXPECT_EQ(ControlText(calendar, kHijriYear), "1501") << "the arrows stop a year past the table";
    EXPECT_NE(ControlText(calendar, kCalendarNote).find("Estimated"), std::string::npos);
    ASSERT_TRUE(WaitForPainted(calendar, 5000));
    for (int month = 1; month <= 12; month++) EXPECT_GT(InkInGrid(calendar, month), 150) << "1501, month " << month;

    // Back on this year, a day's adjustment moves today's mark.
    ASSERT_NE(SelectTab(tabs, 0, kCreate), nullptr);
    calendar = SelectTab(tabs, 2, kHijri);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return RedPixels(calendar) == todayMark; }, 5000, 100)) << "the page opens on today";
    ASSERT_TRUE(ChooseListEntry(calendar, kAdjustment, "+1"));
    EXPECT_TRUE(WaitUntil([&] { std::vector<size_t> now = RedPixels(calendar); return now.size() > 4 && now != todayMark; }, 5000, 100))
        << "today's mark moved";
    SaveXScreenshot(UnixOutput("calendar-hijri-adjusted.png"));
    EXPECT_EQ(CloseAll(), 0);
    std::string kept = folder.Read("prayers.ini");
    EXPECT_NE(kept.find("hijriadjustment=1\r\n"), std::string::npos) << "the adjustment is kept: " << kept;
}

// Where prayers.ini cannot be written (a folder holds its name), leaving
// the options page with a change, or choosing the calendar's adjustment,
// says so in the house's box; the choice holds for this run all the same,
// and nothing is written in the folder's place.
TEST_F(ReaderPrayers, ASettingThatCannotBeSavedIsSaidAndHoldsForTheRun) {
    ReaderFolder folder("vellora-prayers-unsaved");
    std::filesystem::create_directories(folder.File("prayers.ini"));
    ASSERT_TRUE(OpenPrayers(folder));
    HWND options = ShownPage(tabs);
    ASSERT_NE(GetDlgItem(options, kMethod), nullptr);
    const int kChosenMethod = 2;
    ASSERT_NE(SendDlgItemMessageA(options, kMethod, CB_SETCURSEL, kChosenMethod, 0), CB_ERR);
    // Leaving the page keeps its fields; the tab is clicked with posted
    // messages, since the page answers with a modal box.
    auto leaveOptions = [&](int tab) {
        RECT item = TabItemRect(tabs, tab);
        POINT at = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ScreenToClient(tabs, &at);
        ClickAt(tabs, at.x, at.y);
        HWND box = WaitForBox();
        if (!box) return std::string("<no box>");
        std::string said = MessageBoxText(box);
        AnswerBox(box);
        return said;
    };
    const std::string expected = "Unable to open a file:\n " + folder.File("prayers.ini");
    EXPECT_EQ(leaveOptions(2), expected);
    ASSERT_TRUE(WaitUntil([&] { HWND page = ShownPage(tabs); return page && GetDlgItem(page, kHijri); }, 5000, 100))
        << "the calendar page opens after the box";
    options = SelectTab(tabs, 0, kMethod);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(SendDlgItemMessageA(options, kMethod, CB_GETCURSEL, 0, 0), kChosenMethod) << "the method holds for the run";
    EXPECT_EQ(leaveOptions(2), expected) << "said again at the next try";
    ASSERT_TRUE(WaitUntil([&] { HWND page = ShownPage(tabs); return page && GetDlgItem(page, kHijri); }, 5000, 100));
    // The calendar's adjustment, kept as it is chosen, likewise (posted: the
    // page answers with the box).
    HWND calendar = ShownPage(tabs);
    HWND adjustment = GetDlgItem(calendar, kAdjustment);
    const LRESULT plusOne = SendMessageA(adjustment, CB_FINDSTRING, (WPARAM)-1, (LPARAM) "+1");
    ASSERT_GE(plusOne, 0);
    SendMessageA(adjustment, CB_SETCURSEL, (WPARAM)plusOne, 0);
    PostMessageA(calendar, WM_COMMAND, MAKEWPARAM(kAdjustment, CBN_SELCHANGE), (LPARAM)adjustment);
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr) << "the adjustment that cannot be kept";
    EXPECT_EQ(MessageBoxText(box), expected);
    AnswerBox(box);
    EXPECT_EQ(CloseAll(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("prayers.ini"))) << "nothing written in its place";
}

// Pages left without a change write nothing: where prayers.ini cannot be
// written, going through them says nothing either.
TEST_F(ReaderPrayers, PagesLeftWithoutAChangeWriteNothing) {
    ReaderFolder folder("vellora-prayers-unchanged");
    std::filesystem::create_directories(folder.File("prayers.ini"));
    ASSERT_TRUE(OpenPrayers(folder));
    ASSERT_NE(GetDlgItem(ShownPage(tabs), kMethod), nullptr);
    // Each page opens only once the one before it has been left: a box there
    // would hold it.
    ASSERT_NE(SelectTab(tabs, 2, kHijri), nullptr) << "the options page was left without a box";
    ASSERT_NE(SelectTab(tabs, 0, kMethod), nullptr) << "the calendar page was left without a box";
    ASSERT_NE(SelectTab(tabs, 2, kHijri), nullptr) << "the options page was left again without a box";
    EXPECT_EQ(FindWindowA("#32770", kReaderTitle), nullptr) << "no box";
    EXPECT_EQ(CloseAll(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("prayers.ini")));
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
