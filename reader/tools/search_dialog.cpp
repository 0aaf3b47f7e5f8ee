#include "search_dialog.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "book_text.h"
#include "command_ids.h"
#include "error_box.h"
#include "help.h"
#include "navigation.h"
#include "page_text.h"
#include "search_highlight.h"
#include "search_match.h"
#include "settings.h"
#include "spreads.h"
#include "system_code_pages.h"
#include "text_encoding.h"
#include "text_fonts.h"
#include "underline_rules.h"
#include "underlines.h"
#include "window_dispatch.h"

namespace {

// Program-wide for the run: the switches keep their values between openings.
MatchSwitches Switches = {true, true, true};
int CurrentEntry;          // the history entry searched
int LastHit = -1;          // hit count - 1
int CurrentHit = -1;       // the hit shown last
bool HitPending;           // a hit's mark is set and its spread not drawn yet
int PendingLine;
bool AnimationPutAside;
int SavedPageAnimation, SavedAnimationDelay;
HWND SearchDialog;

// A page with the hit on its right-hand half stands right of this x.
const int kRightPageX = 200;
enum { kDialogOffRightPage = 38, kDialogOffLeftPage = 400, kPlacedScreenHeight = 600 };

void SetStatus(HWND dialog, const char* text) { SetDlgItemTextA(dialog, IDC_FIND_STATUS, text); }

void SetStatusNumbers(HWND dialog, const char* format, int a, int b = 0) {
    char text[64];
    snprintf(text, sizeof text, format, a, b);
    SetStatus(dialog, text);
}

bool Busy() { return BookView.turnTimer || BookView.animating || HitPending; }

void ShowSwitches(HWND dialog) {
    CheckDlgButton(dialog, IDC_MATCH_WORD, Switches.word ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_MATCH_NEAREST, Switches.nearest ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_MATCH_SMART, Switches.smart ? BST_CHECKED : BST_UNCHECKED);
}

// A history entry as text: UTF-8, or the ANSI bytes an older configuration
// kept.
std::u16string EntryText(const char* entry) {
    std::u16string text;
    if (IsUtf8(entry)) return Utf16OfUtf8(entry);
    return SystemToUtf16(SystemAnsiCodePage(), entry, &text) ? text : std::u16string();
}

// The combo box list: the used history entries in order, each row knowing its entry.
void FillHistory(HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_FIND_TEXT);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < kHistoryEntries; i++) {
        if (!Settings.SearchHistory[i][0]) continue;
        std::u16string text = EntryText(Settings.SearchHistory[i]);
        LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)text.c_str());
        if (row >= 0) SendMessageA(combo, CB_SETITEMDATA, (WPARAM)row, i);
    }
}

// The typed text as UTF-8: the box is a Unicode control, so Arabic typed on a
// system of any ANSI code page arrives whole.
std::string TypedText(HWND dialog) {
    wchar_t typed[kSearchTextMax + 1] = L"";
    GetDlgItemTextW(dialog, IDC_FIND_TEXT, typed, kSearchTextMax + 1);
    return Utf8OfUtf16((const char16_t*)typed);
}

// The hits of a history entry: each slot's lines searched for the text in
// that slot's encoding; a slot whose encoding cannot write the text (Arabic
// letters in a Western code page) has none.
int FindEntry(const char* entry) {
    std::u16string wanted = EntryText(entry);
    std::string inSlot[2];
    const char* texts[2] = {0, 0};
    for (int slot = 0; slot < (DoubleMode ? 2 : 1); slot++)
        if (!wanted.empty() && SystemFromUtf16(SlotCodePage(slot), wanted, &inSlot[slot]))
            texts[slot] = inSlot[slot].c_str();
    return FindBookLines(texts, Switches, SearchResults);
}

void SelectEntry(HWND dialog, int entry) {
    HWND combo = GetDlgItem(dialog, IDC_FIND_TEXT);
    int rows = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int row = 0; row < rows; row++)
        if (SendMessageA(combo, CB_GETITEMDATA, row, 0) == entry) SendMessageA(combo, CB_SETCURSEL, row, 0);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SearchDialog = dialog;
    ShowSwitches(dialog);
    FillHistory(dialog);
    SelectEntry(dialog, CurrentEntry);
    if (TextFonts.scriptCharset != DEFAULT_CHARSET && TextFonts.list)
        SendDlgItemMessageA(dialog, IDC_FIND_TEXT, WM_SETFONT, (WPARAM)TextFonts.list, TRUE);
    LastHit = -1;
    return TRUE;
}

LRESULT OnFind(HWND dialog, int, int, LPARAM) {
    std::string text = TypedText(dialog);
    if (text.empty()) {
        LastHit = -1;
        SetStatus(dialog, "Nothing to do");
        return TRUE;
    }
    bool rebuilt = false;
    CurrentEntry = AddToHistory(Settings.SearchHistory, text.c_str(), &rebuilt);
    if (rebuilt) FillHistory(dialog);
    SelectEntry(dialog, CurrentEntry);

    CurrentHit = -1;
    LastHit = -1;
    SetStatus(dialog, "Searching");
    UpdateWindow(GetDlgItem(dialog, IDC_FIND_STATUS));
    int count = FindEntry(Settings.SearchHistory[CurrentEntry]);
    SetStatusNumbers(dialog, "Total cases found = %d", count);
    LastHit = count - 1;
    return TRUE;
}

// The shown hit goes back to its own mark once its spread has been drawn;
// run at the end of every redraw of the spread and of every page turn.
void FinishShownHit() {
    if (!HitPending) return;
    HitPending = false;
    if (LineMarks && PendingLine >= 0 && PendingLine < LineCount)
        LineMarks[PendingLine] = MarkAfterHit(LineMarks[PendingLine]);
}

// The end of a page turn: the animation settings a hit's jump put aside come
// back, and the shown hit is finished.
void SearchTurnEnded() {
    if (AnimationPutAside) {
        Settings.PageAnimation = SavedPageAnimation;
        Settings.AnimationDelay = SavedAnimationDelay;
        AnimationPutAside = false;
    }
    FinishShownHit();
}

// While the dialog is open it moves off the page that shows the hit, after
// each step of a page turn.
void PlaceSearchDialog() {
    if (!SearchDialog || Display.screenHeight != kPlacedScreenHeight) return;
    RECT main, dialog;
    GetWindowRect(Shell.mainWindow, &main);
    GetWindowRect(SearchDialog, &dialog);
    int left = main.left + (Highlight.shownX > kRightPageX ? kDialogOffRightPage : kDialogOffLeftPage);
    int top = (main.bottom - (dialog.bottom - dialog.top)) / 2;
    SetWindowPos(SearchDialog, 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowHit() {
    int line = SearchResults[CurrentHit];
    int target = SpreadOfPage(LinePage[line]);
    LineMarks[line] = ShownHitMark(LineMarks[line]);
    PendingLine = line;
    HitPending = true;
    if (BookView.closed || Settings.BookClosed) {
        Settings.BookClosed = 0;
        BookView.closed = 0;
    }
    if (target == CurrentPage) {
        DrawSpread();
        PlaceSearchDialog();
        return;
    }
    // The jump to the hit's spread runs without the turn animation.
    SavedPageAnimation = Settings.PageAnimation;
    SavedAnimationDelay = Settings.AnimationDelay;
    AnimationPutAside = true;
    Settings.PageAnimation = 0;
    Settings.AnimationDelay = 10;
    int old = CurrentPage;
    CurrentPage = target;
    GoToPage(old);
}

HitStep StepOfButton(int id) {
    switch (id) {
    case IDC_FIND_LAST: return kHitLast;
    case IDC_FIND_MIDDLE: return kHitMiddle;
    case IDC_FIND_PREVIOUS: return kHitPrevious;
    case IDC_FIND_NEXT: return kHitNext;
    default: return kHitFirst;
    }
}

void Navigate(HWND dialog, int id) {
    if (LastHit < 0) {
        SetStatus(dialog, "Nothing to do");
        return;
    }
    CurrentHit = StepHit(StepOfButton(id), CurrentHit, LastHit);
    SetStatusNumbers(dialog, "Case %d of total %d", CurrentHit + 1, LastHit + 1);
    ShowHit();
}

void UnderlineCurrent(HWND dialog) {
    if (LastHit < 0 || CurrentHit < 0) {
        SetStatus(dialog, "Nothing to do");
        return;
    }
    ToggleUnderline(SearchResults[CurrentHit]);
    DrawSpread();
}

void UnderlineAll(HWND dialog) {
    if (LastHit < 1) {
        SetStatus(dialog, "Nothing to do");
        return;
    }
    for (int i = 0; i <= LastHit; i++) ToggleUnderline(SearchResults[i]);
    DrawSpread();
}

void FlipSwitch(HWND dialog, int id) {
    bool& which = id == IDC_MATCH_WORD ? Switches.word : id == IDC_MATCH_NEAREST ? Switches.nearest : Switches.smart;
    which = !which;
    ShowSwitches(dialog);
}

// The buttons that act on hits, and the switches.
LRESULT OnHitButton(HWND dialog, int id, int code, LPARAM) {
    if (code != BN_CLICKED) return FALSE;
    if (Busy()) {
        // The check box has flipped itself; it shows the switch again.
        ShowSwitches(dialog);
        return TRUE;
    }
    switch (id) {
    case IDC_FIND_UNDERLINE: UnderlineCurrent(dialog); break;
    case IDC_FIND_UNDERLINE_ALL: UnderlineAll(dialog); break;
    case IDC_MATCH_WORD:
    case IDC_MATCH_NEAREST:
    case IDC_MATCH_SMART: FlipSwitch(dialog, id); break;
    default: Navigate(dialog, id); break;
    }
    return TRUE;
}

LRESULT OnExit(HWND dialog, int, int, LPARAM) {
    SearchDialog = 0;
    EndDialog(dialog, 0);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1010);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDC_FIND_UNDERLINE, OnHitButton}, {IDC_FIND_UNDERLINE_ALL, OnHitButton}, {IDC_FIND_LAST, OnHitButton},
    {IDC_FIND_FIRST, OnHitButton},     {IDC_FIND_MIDDLE, OnHitButton},        {IDC_FIND_PREVIOUS, OnHitButton},
    {IDC_FIND_NEXT, OnHitButton},      {IDC_MATCH_WORD, OnHitButton},         {IDC_MATCH_NEAREST, OnHitButton},
    {IDC_MATCH_SMART, OnHitButton},    {IDOK, OnFind},                        {IDCANCEL, OnExit},
    {IDC_HELP_BUTTON, OnHelp},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

// However the dialog ends (also by its frame), the main window stops moving it.
LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
    SearchDialog = 0;
    return 0;
}

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_DESTROY, OnDestroy}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK SearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnFindStepCommand(HWND window, int id, int code, LPARAM lParam) {
    if (!App.bookLoaded || BookLoading || !LineMarks || Busy()) return 0;
    // Nothing searched yet: the search itself.
    if (LastHit < 0) return OnSearchCommand(window, kCommandSearch, code, lParam);
    CurrentHit = StepHit(id == kCommandFindPrevious ? kHitPrevious : kHitNext, CurrentHit, LastHit);
    ShowHit();
    return 0;
}

LRESULT OnSearchCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || BookView.turnTimer || !LineMarks) return 0;
    Highlight.spreadDrawn = FinishShownHit;
    Highlight.turnStepShown = PlaceSearchDialog;
    Highlight.turnEnded = SearchTurnEnded;
    // Made as a Unicode dialog: its text box then keeps any letter typed.
    DialogBoxParamW(Shell.instance, L"DIALOGFIND", window, SearchProc, 0);
    SearchDialog = 0;
    return 0;
}
