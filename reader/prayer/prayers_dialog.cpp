#include "prayers_dialog.h"

#include <commctrl.h>
#include <stdio.h>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "error_box.h"
#include "prayer_pages.h"
#include "settings.h"
#include "window_dispatch.h"

HFONT SmallCalendarFont;
char TimetablePath[260];
PrayerOptions Companion;

namespace {
void CompanionPath(char* path, size_t size) { BuildAppPath(path, size, kPrayerOptionsFile); }

// The settings as the file holds them (as it was read, or last written): a
// page left without a change writes nothing, so a folder that cannot be
// written says so only when there is something to keep.
std::string CompanionOnDisk;
}  // namespace

void SaveCompanionOptions(HWND owner) {
    const std::string text = FormatPrayerOptions(Companion);
    if (text == CompanionOnDisk) return;
    char path[kPathMax];
    CompanionPath(path, sizeof path);
    // The old file stays whole; the settings hold for this run all the same.
    if (SavePrayerOptions(path, Companion))
        CompanionOnDisk = text;
    else
        ErrorBox(owner, kErrorCannotOpen, path, kGoOn);
}

namespace {

enum { kTimetableTab = 1, kTabCount = 4, kPageX = 12, kPageY = 28, kLeavePage = 2 };

struct TabPage {
    const char* title;
    const char* icon;
    const char* templateName;
    DLGPROC proc;
};
const TabPage kPages[kTabCount] = {
    {"Praying times calculation", "IDI_TAB_CALCULATE", "IDD_PT_OPTIONS", OptionsPageProc},
    {"Praying times view", "IDI_TAB_TEXT", "IDD_PT_TEXT", TimetablePageProc},
    {"Hijri / Gregorian calendar", "IDI_TAB_CALENDAR", "IDD_PT_CALENDAR", CalendarPageProc},
    {"Praying animation", "IDI_TAB_ANIMATION", "IDD_PT_ANIMATION", AnimationPageProc},
};

HWND Tabs;
HWND ShownPage;
HIMAGELIST TabImages;

// Leaves the shown page (it takes over what was typed) and opens the page
// of the selected tab.
void ShowSelectedPage() {
    if (ShownPage) {
        SendMessageA(ShownPage, WM_COMMAND, kLeavePage, 0);
        DestroyWindow(ShownPage);
        ShownPage = 0;
    }
    int tab = TabCtrl_GetCurSel(Tabs);
    if (tab < 0 || tab >= kTabCount) return;
    ShownPage = CreateDialogParamA(Shell.instance, kPages[tab].templateName, Tabs, kPages[tab].proc, 0);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    snprintf(TimetablePath, sizeof TimetablePath, "%s\\PrayingTimes.txt", AppDir);
    // Missing or damaged, the file gives the defaults: an offset of the
    // configuration's whole hours and the classic method.
    char companionPath[kPathMax];
    CompanionPath(companionPath, sizeof companionPath);
    LoadPrayerOptions(companionPath, Settings.TimeZone, &Companion);
    CompanionOnDisk = FormatPrayerOptions(Companion);
    SmallCalendarFont = CreateFontA(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 1,
                                    VARIABLE_PITCH | FF_SWISS, "Small Fonts");
    Tabs = GetDlgItem(dialog, IDC_PT_TABS);
    TabImages = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kTabCount, 0);
    for (const TabPage& page : kPages)
        if (TabImages)
            ImageList_AddIcon(TabImages, (HICON)LoadImageA(Shell.instance, page.icon, IMAGE_ICON, 16, 16, 0));
    if (TabImages) TabCtrl_SetImageList(Tabs, TabImages);
    for (int i = 0; i < kTabCount; i++) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = (char*)kPages[i].title;
        item.iImage = i;
        SendMessageA(Tabs, TCM_INSERTITEMA, i, (LPARAM)&item);
    }
    TabCtrl_SetCurSel(Tabs, 0);
    ShowSelectedPage();
    return TRUE;
}

LRESULT OnNotify(HWND, UINT, WPARAM, LPARAM lParam) {
    const NMHDR* header = (const NMHDR*)lParam;
    if (header->hwndFrom == Tabs && header->code == TCN_SELCHANGE) ShowSelectedPage();
    return 0;
}

LRESULT OnShowTimetable(HWND, UINT, WPARAM, LPARAM) {
    TabCtrl_SetCurSel(Tabs, kTimetableTab);
    ShowSelectedPage();
    return 0;
}

const CommandMapEntry kCommands[] = {{IDCANCEL, EndDialogCancel}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {
    {WM_INITDIALOG, OnInit}, {WM_NOTIFY, OnNotify}, {kShowTimetablePage, OnShowTimetable}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK PrayersProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

void PlacePage(HWND page) { SetWindowPos(page, 0, kPageX, kPageY, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }

LRESULT OnPrayersCommand(HWND window, int, int, LPARAM) {
    DialogBoxParamA(Shell.instance, "IDD_PT", window, PrayersProc, 0);
    // The page went with the dialog: what was typed on it is not taken over.
    ShownPage = 0;
    if (SmallCalendarFont) DeleteObject(SmallCalendarFont);
    SmallCalendarFont = 0;
    if (TabImages) ImageList_Destroy(TabImages);
    TabImages = 0;
    Tabs = 0;
    return 0;
}
