// The options page (the place, the month and "Create Praying Times") and
// the page that shows the written timetable.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "month_timetable.h"
#include "prayer_pages.h"
#include "prayers_dialog.h"
#include "settings.h"
#include "whole_file.h"
#include "window_dispatch.h"

namespace {

enum { kLeavePage = 2, kYearsListed = 20, kNumberField = 9 };

// "%f" cut to five characters: 45.49 shows as 45.49, -74.0 as -74.0.
void ShowDegrees(HWND page, int id, double degrees) {
    char text[64];
    snprintf(text, sizeof text, "%f", degrees);
    text[5] = 0;
    SetDlgItemTextA(page, id, text);
}

// The leading number of the field's first characters, 0 if there is none.
double ReadDegrees(HWND page, int id) {
    char text[kNumberField + 1] = "";
    GetDlgItemTextA(page, id, text, sizeof text);
    return atof(text);
}

void AddNumber(HWND list, int number, int data) {
    char text[16];
    snprintf(text, sizeof text, "%d", number);
    LRESULT row = SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)text);
    if (row >= 0) SendMessageA(list, CB_SETITEMDATA, (WPARAM)row, data);
}

int SelectedData(HWND page, int id) {
    HWND list = GetDlgItem(page, id);
    LRESULT row = SendMessageA(list, CB_GETCURSEL, 0, 0);
    return row < 0 ? 0 : (int)SendMessageA(list, CB_GETITEMDATA, (WPARAM)row, 0);
}

SYSTEMTIME Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

LRESULT OnOptionsInit(HWND page, UINT, WPARAM, LPARAM) {
    PlacePage(page);
    SYSTEMTIME today = Today();
    HWND months = GetDlgItem(page, IDC_PT_MONTH), years = GetDlgItem(page, IDC_PT_YEAR);
    for (int m = 0; m < 12; m++) AddNumber(months, m + 1, m);
    SendMessageA(months, CB_SETCURSEL, today.wMonth - 1, 0);
    for (int y = 0; y < kYearsListed; y++) AddNumber(years, today.wYear + y, y);
    SendMessageA(years, CB_SETCURSEL, 0, 0);
    ShowDegrees(page, IDC_PT_LATITUDE, Settings.Latitude);
    ShowDegrees(page, IDC_PT_LONGITUDE, Settings.Longitude);
    SetDlgItemInt(page, IDC_PT_ZONE, (UINT)Settings.TimeZone, TRUE);
    SetDlgItemTextA(page, IDC_PT_TOWN, Settings.TownName);
    return TRUE;
}

// What was typed becomes the companion's settings.
void TakeOverFields(HWND page) {
    Settings.Latitude = ReadDegrees(page, IDC_PT_LATITUDE);
    Settings.Longitude = ReadDegrees(page, IDC_PT_LONGITUDE);
    GetDlgItemTextA(page, IDC_PT_TOWN, Settings.TownName, sizeof Settings.TownName);
    Settings.TimeZone = (int32_t)GetDlgItemInt(page, IDC_PT_ZONE, 0, TRUE);
}

LRESULT OnLeaveOptions(HWND page, int, int, LPARAM) {
    TakeOverFields(page);
    return TRUE;
}

LRESULT OnGetZone(HWND page, int, int, LPARAM) {
    TIME_ZONE_INFORMATION zone;
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        MessageBoxA(page, "Can get time zone", Shell.title, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    // The standard offset from Greenwich in whole hours; daylight saving is
    // left to the user.
    Settings.TimeZone = -zone.Bias / 60;
    SetDlgItemInt(page, IDC_PT_ZONE, (UINT)Settings.TimeZone, TRUE);
    return TRUE;
}

LRESULT OnCreateTimetable(HWND page, int, int, LPARAM) {
    TakeOverFields(page);
    int month = SelectedData(page, IDC_PT_MONTH) + 1;
    int year = Today().wYear + SelectedData(page, IDC_PT_YEAR);
    if (!WriteMonthTimetable(TimetablePath, Settings.TimeZone, Settings.Longitude, Settings.Latitude, year, month)) {
        // The program folder may be read-only: say so and stay on this page.
        char message[400];
        snprintf(message, sizeof message, "Can not open file: %s", TimetablePath);
        MessageBoxA(page, message, Shell.title, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    PostMessageA(GetParent(GetParent(page)), kShowTimetablePage, 0, 0);
    return TRUE;
}

const CommandMapEntry kOptionsCommands[] = {
    {kLeavePage, OnLeaveOptions}, {IDC_PT_GET_ZONE, OnGetZone}, {IDC_PT_CREATE, OnCreateTimetable}};
const CommandMap kOptionsCommandMap = {MAP_SIZE(kOptionsCommands), kOptionsCommands};

const MessageMapEntry kOptionsMessages[] = {{WM_INITDIALOG, OnOptionsInit}};
const MessageMap kOptionsMessageMap = {
    MAP_SIZE(kOptionsMessages), kOptionsMessages, kFallbackNone, &kOptionsCommandMap};

// --- The timetable as written ------------------------------------------------

LRESULT OnTimetableInit(HWND page, UINT, WPARAM, LPARAM) {
    PlacePage(page);
    HWND text = GetDlgItem(page, IDC_PT_TEXT);
    SendMessageA(text, WM_SETFONT, (WPARAM)GetStockObject(SYSTEM_FIXED_FONT), FALSE);
    std::string bytes;
    if (ReadWholeFile(TimetablePath, &bytes) && !bytes.empty()) SetWindowTextA(text, bytes.c_str());
    return TRUE;
}

const MessageMapEntry kTimetableMessages[] = {{WM_INITDIALOG, OnTimetableInit}};
const MessageMap kTimetableMessageMap = {MAP_SIZE(kTimetableMessages), kTimetableMessages, kFallbackNone};

}  // namespace

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kOptionsMessageMap, page, message, wParam, lParam);
}

INT_PTR CALLBACK TimetablePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kTimetableMessageMap, page, message, wParam, lParam);
}
