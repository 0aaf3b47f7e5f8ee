#include "underlines_dialog.h"

#include <commctrl.h>
#include <stdio.h>

#include <vector>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "book_text.h"
#include "chapter_pages.h"
#include "error_box.h"
#include "help.h"
#include "list_view.h"
#include "navigation.h"
#include "underline_rules.h"
#include "window_dispatch.h"

namespace {

HIMAGELIST RowImages;

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_UNDERLINE_LIST); }

void AddRows(HWND list) {
    std::vector<int> pages(LineCount > 0 ? LineCount : 1);
    int count = UnderlinedPages(LineMarks, LinePage, LineCount, pages.data());
    for (int i = 0; i < count; i++) {
        LVITEMA row = {};
        row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        row.iItem = i;
        row.pszText = LPSTR_TEXTCALLBACKA;
        row.iImage = I_IMAGECALLBACK;
        row.lParam = pages[i];
        SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&row);
    }
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    HWND list = List(dialog);
    RECT client;
    GetClientRect(list, &client);
    AddListColumn(list, 0, "The Qur'an - Underlined lines", client.right);
    RowImages = AttachRowIcon(list, "IDI_UNDERLINES");
    if (!RowImages) {
        MessageBoxA(Shell.mainWindow, "Can't create image list", Shell.title, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    AddRows(list);
    return TRUE;
}

LRESULT OnNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    NMHDR* header = (NMHDR*)lParam;
    if (header->idFrom != IDC_UNDERLINE_LIST) return 0;
    if (header->code == LVN_GETDISPINFOA) {
        NMLVDISPINFOA* info = (NMLVDISPINFOA*)lParam;
        int page = (int)info->item.lParam;
        if (info->item.mask & LVIF_TEXT)
            snprintf(info->item.pszText, info->item.cchTextMax, "Chapter = %d  --->  Page = %d",
                     ChapterOfPage(page) + 1, page);
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = 0;
    } else if (header->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

void EndList(HWND dialog, int result) {
    if (RowImages) ImageList_Destroy(RowImages);
    RowImages = 0;
    EndDialog(dialog, result);
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    HWND list = List(dialog);
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    bool chosen = row.iItem >= 0 && SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&row);
    EndList(dialog, 1);
    if (chosen) {
        int old = CurrentPage;
        CurrentPage = (int)row.lParam / 2 * 2;
        GoToPage(old);
    }
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    EndList(dialog, 0);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1018);
    return TRUE;
}

const CommandMapEntry kCommands[] = {{IDOK, OnOk}, {IDCANCEL, OnCancel}, {IDC_HELP_BUTTON, OnHelp}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_NOTIFY, OnNotify}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK UnderlinesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnUnderlinesListCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || BookView.turnTimer) return 0;
    DialogBoxParamA(Shell.instance, "IDD_UNDERLINES", window, UnderlinesProc, 0);
    return 0;
}
