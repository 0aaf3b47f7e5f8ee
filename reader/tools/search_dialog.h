// The search dialog (kCommandSearch): finding display lines by the three
// match switches, stepping through the hits, each shown once in the search
// colour on its spread, and underlining hit lines.
#pragma once
#include <windows.h>

LRESULT OnSearchCommand(HWND window, int id, int code, LPARAM lParam);
// F3 and Shift+F3 (kCommandFindNext, kCommandFindPrevious): the next or the
// previous hit of the last search, shown as the dialog's buttons show it;
// with no search yet, the search dialog.
LRESULT OnFindStepCommand(HWND window, int id, int code, LPARAM lParam);
