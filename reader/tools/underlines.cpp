#include "underlines.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "app_state.h"
#include "book_text.h"
#include "command_ids.h"
#include "error_box.h"
#include "file_dialog.h"
#include "menu_bar.h"
#include "navigation.h"
#include "page_text.h"
#include "settings.h"
#include "underline_file.h"
#include "underline_rules.h"

UnderlineState Underlining;

namespace {

enum { kFileNameSize = 256 };
const char kFilter[] = "SavingFile(*.sav)\0\0";
const char kStartPattern[] = "*.sav";

char FileName[kFileNameSize];   // the current underline file; "*.sav" after a dialog was cancelled
bool HandlingClick;

UnderlineClick ClickOf(HWND window, POINT at) {
    RECT client;
    GetClientRect(window, &client);
    return {(int)at.x, (int)at.y, (int)client.right, BookView.x, BookView.y, CurrentPage};
}

bool BookReady() { return App.bookLoaded && !BookLoading && LineMarks; }

// A name the quick save can write to: one a dialog gave, not the pattern.
bool KnownFileName() { return FileName[0] && !strpbrk(FileName, "*?"); }

bool WriteMarks(const char* path) {
    return WriteUnderlineFile(path, LineMarks, LineCount, LinePositions) == kUnderlineFileOk;
}

void SaveWithDialog(HWND window) {
    snprintf(FileName, sizeof FileName, "%s", kStartPattern);
    char path[kFileNameSize];
    if (!AskForNewFile(window, "Save As", kFilter, kStartPattern, "sav", path, sizeof path)) return;
    snprintf(FileName, sizeof FileName, "%s", path);
    if (!WriteMarks(FileName)) {
        ErrorBox(window, kErrorCannotOpen, FileName, kGoOn);
        return;
    }
    Underlining.changed = false;
}

void Save(HWND window, int command) {
    if (command == kCommandSaveUnderlines && Settings.SaveUnderlinesSilently && KnownFileName() &&
        WriteMarks(FileName)) {
        Underlining.changed = false;
        ErrorBox(window, kErrorUnderlinesSaved, FileName, kGoOn);
        return;
    }
    SaveWithDialog(window);
}

bool AnyUnderlined() {
    for (int i = 0; i < LineCount; i++)
        if (LineMarks[i] == kMarkUnderlined) return true;
    return false;
}

}  // namespace

void ToggleUnderline(int line) {
    if (line < 0 || line >= LineCount) return;
    LineMarks[line] = ToggledMark(LineMarks[line]);
    Underlining.changed = true;
}

LRESULT OnUnderlineCursorCommand(HWND window, int, int, LPARAM) {
    Underlining.cursorMode = !Underlining.cursorMode;
    if (MenuBar.toolbar) SendMessageA(MenuBar.toolbar, TB_CHECKBUTTON, kCommandUnderlineCursor, MAKELPARAM(Underlining.cursorMode, 0));
    CheckMenuItem(GetMenu(window), kCommandUnderlineCursor, Underlining.cursorMode ? MF_CHECKED : MF_UNCHECKED);
    return 0;
}

LRESULT OnSaveUnderlinesCommand(HWND window, int id, int, LPARAM) {
    if (BookReady()) Save(window, id);
    return 0;
}

LRESULT OnOpenUnderlinesCommand(HWND window, int, int, LPARAM) {
    if (!BookReady() || BookView.turnTimer || !AskToSaveUnderlines()) return 0;
    snprintf(FileName, sizeof FileName, "%s", kStartPattern);
    char path[kFileNameSize];
    if (!AskForExistingFile(window, "Open", kFilter, kStartPattern, "sav", path, sizeof path, 0, 0)) return 0;
    snprintf(FileName, sizeof FileName, "%s", path);
    // A file for another layout (other translations, font or size) would put
    // its marks on other lines: only a file of exactly this layout's size is read.
    int result = ReadUnderlineFile(FileName, LineMarks, LineCount, LinePositions);
    if (result == kUnderlineFileCannotOpen) {
        ErrorBox(window, kErrorCannotOpen, FileName, kGoOn);
        return 0;
    }
    if (result != kUnderlineFileOk) ErrorBox(window, kErrorCannotRead, FileName, kGoOn);
    DrawSpread();
    return 0;
}

bool AskToSaveUnderlines(void) {
    if (!Underlining.changed || !LineMarks || !AnyUnderlined()) return true;
    int answer = MessageBoxA(Shell.mainWindow, "Do you want to save underlined Vellora(Holy Qur'an) text?", "Question",
                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    FileName[0] = 0;
    if (answer == IDYES) Save(Shell.mainWindow, kCommandSaveUnderlines);
    return true;
}

bool InUnderlineZone(HWND window, POINT at) {
    return BookReady() && !BookView.turnTimer && !BookView.animating && !BookView.closed && at.y >= BookView.y &&
           IsUnderlineClick(Underlining.cursorMode, ClickOf(window, at));
}

bool HandleUnderlineClick(HWND window, POINT at) {
    if (!BookReady()) return false;
    UnderlineClick click = ClickOf(window, at);
    if (!IsUnderlineClick(Underlining.cursorMode, click) || BookView.closed) return false;
    if (BookView.turnTimer || BookView.animating || HandlingClick) return true;
    HandlingClick = true;
    int side;
    int page = ClickedPage(click, &side);
    if (page + 1 <= PageCount) {
        int line = LineAtClick(click, LinePositions[side], PageStart[page], PageStart[page + 1]);
        if (line >= 0) {
            ToggleUnderline(line);
            DrawSpread();
        }
    }
    HandlingClick = false;
    return true;
}
