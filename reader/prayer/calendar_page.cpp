// The calendar page: the twelve months of this year as Hijri or Gregorian
// grids, today in red.
#include <stdio.h>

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

struct Today {
    int year, month, day;
    int hijriYear, hijriMonth, hijriDay;
} today;

void ReadToday() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    today.year = now.wYear;
    today.month = now.wMonth;
    today.day = now.wDay;
    int weekday;
    GregorianToHijri(today.year, today.month, today.day, &today.hijriYear, &today.hijriMonth, &today.hijriDay, &weekday);
}

void FillLabels(HWND page) {
    for (int m = 0; m < 12; m++)
        SetDlgItemTextA(page, IDC_CAL_FIRST_LABEL + m,
                        CalendarMode == kHijri ? HijriMonthNames[m] : GregorianMonthNames[m]);
    SetDlgItemInt(page, IDC_CAL_HIJRI_YEAR, today.hijriYear, TRUE);
    SetDlgItemInt(page, IDC_CAL_GREGORIAN_YEAR, today.year, TRUE);
}

void DrawMonth(HWND grid, HDC given, int month) {
    HDC dc = given ? given : GetDC(grid);
    RECT r;
    GetClientRect(grid, &r);
    bool hijri = CalendarMode == kHijri;
    int days, first;
    if (hijri) {
        days = HijriMonthLength(today.hijriYear, month);
        first = days ? WeekdayOfJulian(HijriToJulian(today.hijriYear, month, 1)) : 0;
    } else {
        days = GregorianMonthLength(today.year, month);
        first = WeekdayOfGregorianMonthStart(today.year, month);
    }
    bool thisMonth = month == (hijri ? today.hijriMonth : today.month);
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

LRESULT OnLeave(HWND page, int, int, LPARAM) {
    CalendarMode = IsDlgButtonChecked(page, IDC_CAL_HIJRI) == BST_CHECKED ? kHijri : kGregorian;
    return TRUE;
}

const CommandMapEntry kCommands[] = {{IDC_CAL_GREGORIAN, OnMode}, {IDC_CAL_HIJRI, OnMode}, {kLeavePage, OnLeave}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_DRAWITEM, OnDrawItem}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

}  // namespace

INT_PTR CALLBACK CalendarPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, page, message, wParam, lParam);
}
