#include "go_to_dialog.h"

#include <stdio.h>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "book_text.h"
#include "chapter_pages.h"
#include "dialog_class.h"
#include "go_to_target.h"
#include "help.h"
#include "help_topics.h"
#include "navigation.h"
#include "reading_position.h"
#include "spreads.h"
#include "window_dispatch.h"

static_assert(IDC_HELP_BUTTON == kDialogHelpButton, "F1 in a dialog presses its Help button");

namespace {

enum { kTypedMax = 40, kProblemMax = 160 };

// Where the target stands in this book; -1, with the reason, when it does not.
int SpreadOfTarget(const GoToTarget& target, char* problem, int size) {
    switch (target.kind) {
    case kGoToChapter: return SpreadOfPage(ChapterTitlePage(target.chapter - 1));
    case kGoToVerse: {
        int spread = FindReadingPosition(target.chapter, target.verse);
        if (spread > 0) return spread;
        snprintf(problem, size, "This book does not show verse %d:%d.", target.chapter, target.verse);
        return -1;
    }
    case kGoToPage: {
        // The blank spreads after the text are not the book's pages to a reader.
        const int lastPage = LastTextPage();
        if (target.page <= lastPage) return JumpTargetSpread(target.page, true, PageCount);
        snprintf(problem, size, "There is no page %d: the book's last page is %d.", target.page, lastPage);
        return -1;
    }
    default: GoToProblem(target, problem, size); return -1;
    }
}

void JumpTo(int spread) {
    int old = CurrentPage;
    CurrentPage = spread;
    GoToPage(old);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SendDlgItemMessageA(dialog, IDC_GOTO_TEXT, EM_LIMITTEXT, kTypedMax, 0);
    SetFocus(GetDlgItem(dialog, IDC_GOTO_TEXT));
    return FALSE;  // the focus is set
}

// A target the book holds ends the box with the jump; any other keeps it
// open with what is wrong, the text selected for another try.
LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    char typed[kTypedMax + 1] = "", problem[kProblemMax] = "";
    GetDlgItemTextA(dialog, IDC_GOTO_TEXT, typed, sizeof typed);
    int spread = SpreadOfTarget(ParseGoToTarget(typed), problem, sizeof problem);
    if (spread < 0) {
        SetDlgItemTextA(dialog, IDC_GOTO_PROBLEM, problem);
        HWND edit = GetDlgItem(dialog, IDC_GOTO_TEXT);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        MessageBeep(MB_ICONEXCLAMATION);
        return TRUE;
    }
    EndDialog(dialog, 1);
    JumpTo(spread);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(kHelpTopicKeyboard);
    return TRUE;
}

const CommandMapEntry kCommands[] = {{IDOK, OnOk}, {IDCANCEL, EndDialogCancel}, {IDC_HELP_BUTTON, OnHelp}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};
const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK GoToProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnGoToCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || BookView.turnTimer || BookView.animating) return 0;
    DialogBoxParamA(Shell.instance, "IDD_GOTO", window, GoToProc, 0);
    return 0;
}

bool GoToVerse(int chapter, int verse) {
    int spread = FindReadingPosition(chapter, verse);
    if (spread <= 0) return false;
    JumpTo(spread);
    return true;
}
