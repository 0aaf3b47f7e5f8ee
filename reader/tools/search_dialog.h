// The search dialog (kCommandSearch): finding display lines by the three
// match switches, stepping through the hits, each shown once in the search
// colour on its spread, and underlining hit lines.
#pragma once
#include <windows.h>

LRESULT OnSearchCommand(HWND window, int id, int code, LPARAM lParam);

// The shown hit goes back to its own mark once its spread has been drawn;
// run at the end of every redraw of the spread and of every page turn.
void FinishShownHit(void);
// The end of a page turn: the animation settings a hit's jump put aside come
// back, and the shown hit is finished.
void SearchTurnEnded(void);
// While the dialog is open it moves off the page that shows the hit; the
// main window calls this after each step of a page turn.
void PlaceSearchDialog(void);
