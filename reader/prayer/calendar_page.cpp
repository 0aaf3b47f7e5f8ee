// The calendar page: the twelve months of a Hijri or Gregorian year as
// grids, this year until the arrows move it, today in red.
#include <stdio.h>

#include <algorithm>

#include "../resources/resource_ids.h"
#include "hijri_calendar.h"
#include "menu_bar.h"
#include "pictora.h"
#include "prayer_pages.h"
#include "prayers_dialog.h"
#include "window_dispatch.h"

namespace {

enum { kGregorian = 0, kHijri = 1, kLeavePage = 2 };
enum { kHeaderHeight = 17, kCellWidth = 18, kRowHeight = 12, kLineStep = 15, kGridLines = 6 };

// Kept for the run: the calendar opens as it was last shown.
int CalendarMode = kHijri;

// The years the arrows reach: the Umm al-Qura table and one year past each
// end, where the page says the year is estimated; Gregorian years over the
// same span.
const int kFirstShownHijriYear = kFirstHijriTableYear - 1, kLastShownHijriYear = kLastHijriTableYear + 1;
const int kFirstShownGregorianYear = 1900, kLastShownGregorianYear = 2078;
const int kLargestAdjustment = 2;
const char kEstimatedYearNote[] = "Estimated: a year beyond the Umm al-Qura table";

struct Today {
    int year, month, day;
    int hijriYear, hijriMonth, hijriDay;
} today;

// The year each mode shows: this year until an arrow is pressed.
int shownHijriYear, shownGregorianYear;

void ReadToday() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    today.year = now.wYear;
    today.month = now.wMonth;
    today.day = now.wDay;
    int weekday;
    AdjustedGregorianToHijri(today.year, today.month, today.day, Companion.hijriAdjustment, &today.hijriYear,
                             &today.hijriMonth, &today.hijriDay, &weekday);
}

// The other calendar's year beside the shown one: today's for this year,
// else the Gregorian year in which the Hijri year begins, or the Hijri year
// of 1 January.
int GregorianYearOfHijriYear(int hijriYear) {
    if (hijriYear == today.hijriYear) return today.year;
    int y, m, d;
    JulianToGregorian(AdjustedHijriToJulian(hijriYear, 1, 1, Companion.hijriAdjustment), &y, &m, &d);
    return y;
}

int HijriYearOfGregorianYear(int year) {
    if (year == today.year) return today.hijriYear;
    int hy, hm, hd, weekday;
    AdjustedGregorianToHijri(year, 1, 1, Companion.hijriAdjustment, &hy, &hm, &hd, &weekday);
    return hy;
}

void FillLabels(HWND page) {
    bool hijri = CalendarMode == kHijri;
    for (int m = 0; m < 12; m++)
        SetDlgItemTextA(page, IDC_CAL_FIRST_LABEL + m, hijri ? HijriMonthNames[m] : GregorianMonthNames[m]);
    int hijriYear = hijri ? shownHijriYear : HijriYearOfGregorianYear(shownGregorianYear);
    int gregorianYear = hijri ? GregorianYearOfHijriYear(shownHijriYear) : shownGregorianYear;
    SetDlgItemInt(page, IDC_CAL_HIJRI_YEAR, hijriYear, TRUE);
    SetDlgItemInt(page, IDC_CAL_GREGORIAN_YEAR, gregorianYear, TRUE);
    SetDlgItemTextA(page, IDC_CAL_NOTE, hijri && !HijriYearKnown(shownHijriYear) ? kEstimatedYearNote : "");
    EnableWindow(GetDlgItem(page, IDC_CAL_PREVIOUS_YEAR),
                 hijri ? shownHijriYear > kFirstShownHijriYear : shownGregorianYear > kFirstShownGregorianYear);
    EnableWindow(GetDlgItem(page, IDC_CAL_NEXT_YEAR),
                 hijri ? shownHijriYear < kLastShownHijriYear : shownGregorianYear < kLastShownGregorianYear);
}

void DrawMonth(HWND grid, HDC given, int month) {
    HDC dc = given ? given : GetDC(grid);
    RECT r;
    GetClientRect(grid, &r);
    bool hijri = CalendarMode == kHijri;
    int days, first;
    int year = hijri ? shownHijriYear : shownGregorianYear;
    if (hijri) {
        days = HijriMonthDays(year, month);
        // The adjustment moves every Hijri date, so a month begins as many
        // days earlier (or later) as today's date moves on (or back).
        first = days ? WeekdayOfJulian(AdjustedHijriToJulian(year, month, 1, Companion.hijriAdjustment)) : 0;
    } else {
        days = GregorianMonthLength(year, month);
        first = WeekdayOfGregorianMonthStart(year, month);
    }
    bool thisMonth = year == (hijri ? today.hijriYear : today.year) && month == (hijri ? today.hijriMonth : today.month);
    int todayDay = hijri ? today.hijriDay : today.day;

    RECT header = {0, 0, r.right, kHeaderHeight}, body = {0, kHeaderHeight, r.right, r.bottom};
    HBRUSH headerBrush = CreateSolidBrush(thisMonth ? RGB(0, 0, 255) : RGB(0, 128, 0));
    HBRUSH bodyBrush = CreateSolidBrush(MenuBar.light3DColour);
    FillRect(dc, &header, headerBrush);
    FillRect(dc, &body, bodyBrush);
    DeleteObject(headerBrush);
    DeleteObject(bodyBrush);
    for (int i = 1; i <= kGridLines; i++) {
        BrziTavorLine(dc, i * kCellWidth, 0, 0, r.bottom, MenuBar.backColour, 1);
        BrziTavorLine(dc, 0, i * kLineStep, r.right, 0, MenuBar.backColour, 1);
    }

    HGDIOBJ oldFont = SelectObject(dc, SmallCalendarFont ? (HGDIOBJ)SmallCalendarFont : GetStockObject(DEFAULT_GUI_FONT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, MenuBar.lightColour);
    for (int i = 0; i < 7; i++) TextOutA(dc, i == 3 ? 58 : 6 + kCellWidth * i, 2, &WeekdayLetters[i], 1);
    int day = 1;
    for (int row = 1; row <= 6 && day <= days; row++)
        for (int column = row == 1 ? first : 0; column < 7 && day <= days; column++, day++) {
            char text[8];
            int length = snprintf(text, sizeof text, "%d", day);
            SetTextColor(dc, thisMonth && day == todayDay ? RGB(255, 0, 0) : MenuBar.darkColour);
            TextOutA(dc, kCellWidth * column + 7 - 2 * length, kRowHeight * row + 6, text, length);
        }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    if (!given) ReleaseDC(grid, dc);
}

void DrawAllMonths(HWND page) {
    for (int m = 1; m <= 12; m++) DrawMonth(GetDlgItem(page, IDC_CAL_FIRST_GRID + m - 1), 0, m);
}

LRESULT OnInit(HWND page, UINT, WPARAM, LPARAM) {
    PlacePage(page);
    CheckDlgButton(page, CalendarMode == kHijri ? IDC_CAL_HIJRI : IDC_CAL_GREGORIAN, BST_CHECKED);
    ReadToday();
    shownHijriYear = today.hijriYear;
    shownGregorianYear = today.year;
    HWND adjustment = GetDlgItem(page, IDC_CAL_ADJUSTMENT);
    for (int days = -kLargestAdjustment; days <= kLargestAdjustment; days++) {
        char text[8];
        snprintf(text, sizeof text, days > 0 ? "+%d" : "%d", days);
        SendMessageA(adjustment, CB_ADDSTRING, 0, (LPARAM)text);
    }
    SendMessageA(adjustment, CB_SETCURSEL, Companion.hijriAdjustment + kLargestAdjustment, 0);
    FillLabels(page);
    return TRUE;
}

LRESULT OnDrawItem(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
    int month = (int)wParam - (IDC_CAL_FIRST_GRID - 1);
    if (month < 1 || month > 12) return FALSE;
    DrawMonth(item->hwndItem, item->hDC, month);
    return TRUE;
}

LRESULT OnMode(HWND page, int id, int, LPARAM) {
    CalendarMode = id == IDC_CAL_HIJRI ? kHijri : kGregorian;
    FillLabels(page);
    DrawAllMonths(page);
    return TRUE;
}

// The arrows show the year before or after in the calendar shown.
LRESULT OnYearArrow(HWND page, int id, int, LPARAM) {
    int step = id == IDC_CAL_NEXT_YEAR ? 1 : -1;
    if (CalendarMode == kHijri)
        shownHijriYear = std::min(std::max(shownHijriYear + step, kFirstShownHijriYear), kLastShownHijriYear);
    else
        shownGregorianYear =
            std::min(std::max(shownGregorianYear + step, kFirstShownGregorianYear), kLastShownGregorianYear);
    FillLabels(page);
    DrawAllMonths(page);
    return TRUE;
}

// The adjustment moves today's Hijri date (where the moon was seen a day
// earlier or later than the table says) and is kept with the companion.
LRESULT OnAdjustment(HWND page, int, int code, LPARAM) {
    if (code != CBN_SELCHANGE) return TRUE;
    LRESULT row = SendDlgItemMessageA(page, IDC_CAL_ADJUSTMENT, CB_GETCURSEL, 0, 0);
    if (row < 0) return TRUE;
    int oldHijriYear = today.hijriYear;
    Companion.hijriAdjustment = (int)row - kLargestAdjustment;
    SaveCompanionOptions(page);
    ReadToday();
    if (shownHijriYear == oldHijriYear) shownHijriYear = today.hijriYear;
    FillLabels(page);
    DrawAllMonths(page);
    return TRUE;
}

LRESULT OnLeave(HWND page, int, int, LPARAM) {
    CalendarMode = IsDlgButtonChecked(page, IDC_CAL_HIJRI) == BST_CHECKED ? kHijri : kGregorian;
    return TRUE;
}

const CommandMapEntry kCommands[] = {{IDC_CAL_GREGORIAN, OnMode},        {IDC_CAL_HIJRI, OnMode},
                                     {IDC_CAL_PREVIOUS_YEAR, OnYearArrow}, {IDC_CAL_NEXT_YEAR, OnYearArrow},
                                     {IDC_CAL_ADJUSTMENT, OnAdjustment},   {kLeavePage, OnLeave}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_DRAWITEM, OnDrawItem}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

}  // namespace

INT_PTR CALLBACK CalendarPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, page, message, wParam, lParam);
}
