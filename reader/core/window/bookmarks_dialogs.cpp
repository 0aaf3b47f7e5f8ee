#include "bookmarks_dialogs.h"

#include <stdio.h>

#include <string>
#include <vector>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "book_text.h"
#include "book_view_state.h"
#include "bookmark_file.h"
#include "error_box.h"
#include "go_to_dialog.h"
#include "help.h"
#include "help_topics.h"
#include "reading_position.h"
#include "window_dispatch.h"

namespace {

enum { kNameBoxMax = kBookmarkNameMax + 20 };

// The file's bookmarks while a dialog is open.
std::vector<Bookmark> Marks;
int NewChapter, NewVerse;  // the verse the add dialog marks

void FilePath(char* path, size_t size) { BuildAppPath(path, size, kBookmarkFile); }

void Load() {
    char path[kPathMax];
    FilePath(path, sizeof path);
    LoadBookmarks(path, &Marks);  // no file yet: no bookmarks
}

bool Save(HWND dialog) {
    char path[kPathMax];
    FilePath(path, sizeof path);
    if (SaveBookmarks(path, Marks)) return true;
    ErrorBox(dialog, kErrorCannotOpen, path, kGoOn);
    return false;
}

std::string TypedName(HWND dialog) {
    char typed[kNameBoxMax + 1] = "";
    GetDlgItemTextA(dialog, IDC_BOOKMARK_NAME, typed, sizeof typed);
    return BookmarkName(typed);
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(kHelpTopicKeyboard);
    return TRUE;
}

// --- Add bookmark -------------------------------------------------------------

LRESULT OnAddInit(HWND dialog, UINT, WPARAM, LPARAM) {
    char place[64];
    snprintf(place, sizeof place, "Bookmark at verse %d:%d", NewChapter, NewVerse);
    SetDlgItemTextA(dialog, IDC_BOOKMARK_PLACE, place);
    SendDlgItemMessageA(dialog, IDC_BOOKMARK_NAME, EM_LIMITTEXT, kNameBoxMax, 0);
    SetFocus(GetDlgItem(dialog, IDC_BOOKMARK_NAME));
    return FALSE;  // the focus is set
}

LRESULT OnAdd(HWND dialog, int, int, LPARAM) {
    Load();
    if ((int)Marks.size() >= kBookmarksMax) Marks.erase(Marks.begin());  // the oldest makes room
    Bookmark mark;
    mark.chapter = NewChapter;
    mark.verse = NewVerse;
    mark.name = TypedName(dialog);
    Marks.push_back(mark);
    Save(dialog);
    EndDialog(dialog, 1);
    return TRUE;
}

const CommandMapEntry kAddCommands[] = {{IDOK, OnAdd}, {IDCANCEL, EndDialogCancel}, {IDC_HELP_BUTTON, OnHelp}};
const CommandMap kAddCommandMap = {MAP_SIZE(kAddCommands), kAddCommands};
const MessageMapEntry kAddMessages[] = {{WM_INITDIALOG, OnAddInit}};
const MessageMap kAddMessageMap = {MAP_SIZE(kAddMessages), kAddMessages, kFallbackNone, &kAddCommandMap};

INT_PTR CALLBACK AddProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kAddMessageMap, dialog, message, wParam, lParam);
}

// --- The list -----------------------------------------------------------------

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_BOOKMARK_LIST); }
int Selected(HWND dialog) {
    int row = (int)SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
    return row >= 0 && row < (int)Marks.size() ? row : -1;
}

// The rows, "2:255  The Throne verse", the given row selected and its name
// in the box below.
void Fill(HWND dialog, int select) {
    HWND list = List(dialog);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const Bookmark& mark : Marks) {
        char row[kBookmarkNameMax + 32];
        snprintf(row, sizeof row, "%d:%d  %s", mark.chapter, mark.verse, mark.name.c_str());
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)row);
    }
    if (select >= (int)Marks.size()) select = (int)Marks.size() - 1;
    SendMessageA(list, LB_SETCURSEL, select, 0);
    SetDlgItemTextA(dialog, IDC_BOOKMARK_NAME, select >= 0 ? Marks[select].name.c_str() : "");
    bool any = !Marks.empty();
    for (int id : {IDOK, IDC_BOOKMARK_RENAME, IDC_BOOKMARK_DELETE}) EnableWindow(GetDlgItem(dialog, id), any);
}

LRESULT OnListInit(HWND dialog, UINT, WPARAM, LPARAM) {
    Load();
    SendDlgItemMessageA(dialog, IDC_BOOKMARK_NAME, EM_LIMITTEXT, kNameBoxMax, 0);
    Fill(dialog, 0);
    SetFocus(List(dialog));
    return FALSE;  // the focus is set
}

LRESULT OnList(HWND dialog, int, int code, LPARAM) {
    int row = Selected(dialog);
    if (code == LBN_SELCHANGE && row >= 0) SetDlgItemTextA(dialog, IDC_BOOKMARK_NAME, Marks[row].name.c_str());
    if (code == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return TRUE;
}

LRESULT OnGo(HWND dialog, int, int, LPARAM) {
    int row = Selected(dialog);
    if (row < 0) return TRUE;
    Bookmark mark = Marks[row];
    EndDialog(dialog, 1);
    if (!GoToVerse(mark.chapter, mark.verse)) MessageBeep(MB_ICONEXCLAMATION);
    return TRUE;
}

LRESULT OnRename(HWND dialog, int, int, LPARAM) {
    int row = Selected(dialog);
    if (row < 0) return TRUE;
    Marks[row].name = TypedName(dialog);
    Save(dialog);
    Fill(dialog, row);
    return TRUE;
}

LRESULT OnDelete(HWND dialog, int, int, LPARAM) {
    int row = Selected(dialog);
    if (row < 0) return TRUE;
    Marks.erase(Marks.begin() + row);
    Save(dialog);
    Fill(dialog, row);
    SetFocus(List(dialog));
    return TRUE;
}

const CommandMapEntry kListCommands[] = {
    {IDC_BOOKMARK_LIST, OnList},     {IDOK, OnGo},        {IDC_BOOKMARK_RENAME, OnRename},
    {IDC_BOOKMARK_DELETE, OnDelete}, {IDCANCEL, EndDialogCancel}, {IDC_HELP_BUTTON, OnHelp}};
const CommandMap kListCommandMap = {MAP_SIZE(kListCommands), kListCommands};
const MessageMapEntry kListMessages[] = {{WM_INITDIALOG, OnListInit}};
const MessageMap kListMessageMap = {MAP_SIZE(kListMessages), kListMessages, kFallbackNone, &kListCommandMap};

INT_PTR CALLBACK ListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kListMessageMap, dialog, message, wParam, lParam);
}

bool BookIsStill() { return App.bookLoaded && !BookLoading && !BookView.turnTimer && !BookView.animating; }

}  // namespace

LRESULT OnAddBookmarkCommand(HWND window, int, int, LPARAM) {
    if (!BookIsStill()) return 0;
    int position = BookView.closed ? 0 : GetReadingPosition();
    if (!position) {
        MessageBoxA(window, "These pages show no verse to mark.", Shell.title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    NewChapter = position & 0xFFFF;
    NewVerse = position >> 16;
    DialogBoxParamA(Shell.instance, "IDD_ADD_BOOKMARK", window, AddProc, 0);
    return 0;
}

LRESULT OnBookmarksCommand(HWND window, int, int, LPARAM) {
    if (!BookIsStill()) return 0;
    DialogBoxParamA(Shell.instance, "IDD_BOOKMARKS", window, ListProc, 0);
    return 0;
}
