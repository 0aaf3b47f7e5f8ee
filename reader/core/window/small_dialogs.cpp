#include "small_dialogs.h"

#include <commctrl.h>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "list_view.h"
#include "web_page.h"
#include "window_dispatch.h"

namespace {

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    EndDialog(dialog, 1);
    return TRUE;
}

// --- The names of God ---------------------------------------------------

LRESULT OnNamesInit(HWND dialog, UINT, WPARAM, LPARAM) {
    static char names[2600];
    LoadStringA(Shell.instance, IDS_GOD_NAMES, names, sizeof names);
    SetDlgItemTextA(dialog, IDC_GOD_NAMES_TEXT, names);
    return TRUE;
}

const CommandMapEntry kNamesCommands[] = {{IDOK, OnOk}, {IDCANCEL, EndDialogCancel}};
const CommandMap kNamesCommandMap = {MAP_SIZE(kNamesCommands), kNamesCommands};

const MessageMapEntry kNamesMessages[] = {{WM_INITDIALOG, OnNamesInit}};
const MessageMap kNamesMessageMap = {MAP_SIZE(kNamesMessages), kNamesMessages, kFallbackNone, &kNamesCommandMap};

INT_PTR CALLBACK NamesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kNamesMessageMap, dialog, message, wParam, lParam);
}

// --- About ----------------------------------------------------------------

const char kHomePage[] = "https://vellora.example.org/";
const char kSoftwarePage[] = "https://vellora.example.org/software/";

const char kOtherSoftware[9][120] = {
    "Vellora Hadith - the six collections of hadith, searchable, with notes",
    "Vellora Tajweed - the rules of recitation with examples to listen to",
    "Vellora Qibla - the direction of prayer from any place on earth",
    "Vellora Calendar - Hijri and Gregorian dates side by side",
    "Vellora Arabic - learn to read the Arabic letters step by step",
    "Vellora Names - the beautiful names of Allah with their meanings",
    "Vellora Duas - supplications for every day with translations",
    "Vellora Zakat - work out the zakat due on savings and goods",
    "Vellora Seerah - the life of the Prophet in chapters and maps",
};

LRESULT OnAboutInit(HWND dialog, UINT, WPARAM, LPARAM) {
    HWND list = GetDlgItem(dialog, IDC_ABOUT_LIST);
    AddListColumn(list, 0, "Other Author softwares", 600);
    if (!AttachRowIcon(list, "APPICON")) {
        MessageBoxA(dialog, "Can't create image list", Shell.title, MB_OK | MB_ICONERROR);
        return TRUE;
    }
    for (int i = 0; i < 9; i++) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = (char*)kOtherSoftware[i];
        SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    return TRUE;
}

LRESULT OnAboutSite(HWND dialog, int id, int, LPARAM) {
    OpenWebPage(dialog, id == IDC_ABOUT_SITE_1 ? kHomePage : kSoftwarePage);
    return TRUE;
}

const CommandMapEntry kAboutCommands[] = {
    {IDC_ABOUT_SITE_1, OnAboutSite}, {IDC_ABOUT_SITE_2, OnAboutSite}, {IDOK, OnOk}, {IDCANCEL, EndDialogCancel}};
const CommandMap kAboutCommandMap = {MAP_SIZE(kAboutCommands), kAboutCommands};

const MessageMapEntry kAboutMessages[] = {{WM_INITDIALOG, OnAboutInit}};
const MessageMap kAboutMessageMap = {MAP_SIZE(kAboutMessages), kAboutMessages, kFallbackNone, &kAboutCommandMap};

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kAboutMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnGodNamesCommand(HWND window, int, int, LPARAM) {
    DialogBoxParamA(Shell.instance, "IDD_GOD_NAMES", window, NamesProc, 0);
    return 0;
}

LRESULT OnAboutCommand(HWND window, int, int, LPARAM) {
    DialogBoxParamA(Shell.instance, "DIALOGAUTHOR", window, AboutProc, 0);
    return 0;
}
