#include "jump_dialogs.h"

#include <commctrl.h>
#include <stdio.h>

#include <string>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "book_text.h"
#include "chapter_pages.h"
#include "error_box.h"
#include "help.h"
#include "list_view.h"
#include "navigation.h"
#include "spreads.h"
#include "text_encoding.h"
#include "text_fonts.h"
#include "window_dispatch.h"

namespace {
// UTF-8 in the system's ANSI code page (what it lacks becomes '?').
std::string AnsiOfUtf8(const char* utf8) {
    std::u16string wide = Utf16OfUtf8(utf8);
    int size = WideCharToMultiByte(CP_ACP, 0, (LPCWCH)wide.c_str(), (int)wide.size(), 0, 0, 0, 0);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, (LPCWCH)wide.c_str(), (int)wide.size(), &out[0], size, 0, 0);
    return out;
}
}  // namespace

namespace {

// --- Jump to page ---------------------------------------------------------

LRESULT OnGoInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SetDlgItemInt(dialog, IDC_GOPAGE_NUMBER, CurrentPage, FALSE);
    HWND spin = GetDlgItem(dialog, IDC_GOPAGE_SPIN);
    SendMessageA(spin, UDM_SETBUDDY, (WPARAM)GetDlgItem(dialog, IDC_GOPAGE_NUMBER), 0);
    SendMessageA(spin, UDM_SETRANGE32, 2, PageCount);
    SendMessageA(spin, UDM_SETPOS32, 0, CurrentPage);
    return TRUE;
}

LRESULT OnGo(HWND dialog, int, int, LPARAM) {
    BOOL error = FALSE;
    int typed = (int)SendDlgItemMessageA(dialog, IDC_GOPAGE_SPIN, UDM_GETPOS32, 0, (LPARAM)&error);
    // Text that is not a page of the book goes to the last spread, as the
    // control's out-of-range answer always did.
    int page = JumpTargetSpread(typed, !error, PageCount);
    int old = CurrentPage;
    EndDialog(dialog, 1);
    CurrentPage = page;
    GoToPage(old);
    return TRUE;
}

const CommandMapEntry kGoCommands[] = {{IDOK, OnGo}, {IDCANCEL, EndDialogCancel}};
const CommandMap kGoCommandMap = {MAP_SIZE(kGoCommands), kGoCommands};

const MessageMapEntry kGoMessages[] = {{WM_INITDIALOG, OnGoInit}};
const MessageMap kGoMessageMap = {MAP_SIZE(kGoMessages), kGoMessages, kFallbackNone, &kGoCommandMap};

INT_PTR CALLBACK GoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kGoMessageMap, dialog, message, wParam, lParam);
}

// --- Chapters ---------------------------------------------------------------

HIMAGELIST ChapterImages;

LRESULT OnChaptersInit(HWND dialog, UINT, WPARAM, LPARAM) {
    HWND list = GetDlgItem(dialog, IDC_CHAPTER_LIST);
    RECT client;
    GetClientRect(list, &client);
    AddListColumn(list, 0, "The Qur'an - Sura name", client.right - 16);
    ChapterImages = AttachRowIcon(list, "APPICON");
    if (!ChapterImages) MessageBoxA(dialog, "Can't create image list", Shell.title, MB_OK | MB_ICONSTOP);
    if (TextFonts.scriptCharset != DEFAULT_CHARSET && TextFonts.list) SendMessageA(list, WM_SETFONT, (WPARAM)TextFonts.list, TRUE);
    SendMessageA(list, LVM_SETITEMCOUNT, kChapterCount, 0);
    int chapter = ChapterOfPage(CurrentPage);
    LVITEMA state = {};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, chapter, (LPARAM)&state);
    SendMessageA(list, LVM_ENSUREVISIBLE, chapter, FALSE);
    return TRUE;
}

LRESULT OnChaptersNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    NMHDR* header = (NMHDR*)lParam;
    if (header->idFrom != IDC_CHAPTER_LIST) return 0;
    if (header->code == LVN_GETDISPINFOA) {
        NMLVDISPINFOA* info = (NMLVDISPINFOA*)lParam;
        int c = info->item.iItem;
        if ((info->item.mask & LVIF_TEXT) && c >= 0 && c < kChapterCount) {
            const char* title = LineStore[ChapterStartLine[c]] ? LineStore[ChapterStartLine[c]] : "";
            // The exact Arabic's titles are UTF-8: the list shows what the
            // system's code page holds of them.
            std::string shown = SlotUtf8[0] ? AnsiOfUtf8(title) : std::string(title);
            snprintf(info->item.pszText, info->item.cchTextMax, "%d. %s", c + 1, shown.c_str());
        }
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = 0;
    } else if (header->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

void EndChapters(HWND dialog, int result) {
    if (ChapterImages) ImageList_Destroy(ChapterImages);
    ChapterImages = 0;
    EndDialog(dialog, result);
}

LRESULT OnChapterOk(HWND dialog, int, int, LPARAM) {
    int c = (int)SendDlgItemMessageA(dialog, IDC_CHAPTER_LIST, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    if (c < 0 || c >= kChapterCount) return TRUE;
    CurrentPage = SpreadOfPage(ChapterTitlePage(c));
    EndChapters(dialog, 1);
    GoToPage(PreviousPage);
    return TRUE;
}

LRESULT OnChapterCancel(HWND dialog, int, int, LPARAM) {
    EndChapters(dialog, 0);
    return TRUE;
}

LRESULT OnChapterHelp(HWND, int, int, LPARAM) {
    ShowHelp(1013);
    return TRUE;
}

const CommandMapEntry kChapterCommands[] = {
    {IDOK, OnChapterOk}, {IDCANCEL, OnChapterCancel}, {IDC_HELP_BUTTON, OnChapterHelp}};
const CommandMap kChapterCommandMap = {MAP_SIZE(kChapterCommands), kChapterCommands};

const MessageMapEntry kChapterMessages[] = {{WM_INITDIALOG, OnChaptersInit}, {WM_NOTIFY, OnChaptersNotify}};
const MessageMap kChapterMessageMap = {
    MAP_SIZE(kChapterMessages), kChapterMessages, kFallbackNone, &kChapterCommandMap};

INT_PTR CALLBACK ChaptersProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kChapterMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnJumpToPageCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || BookView.turnTimer) return 0;
    DialogBoxParamA(Shell.instance, "IDD_GOPAGE", window, GoProc, 0);
    return 0;
}

LRESULT OnChaptersCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || BookView.turnTimer) return 0;
    DialogBoxParamA(Shell.instance, "IDD_CHAPTERS", window, ChaptersProc, 0);
    return 0;
}
