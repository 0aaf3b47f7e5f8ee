// The search dialog (kCommandSearch): finding display lines by the three
// match switches, stepping through the hits, each shown once in the search
// colour on its spread, and underlining hit lines.
#pragma once
#include <windows.h>

LRESULT OnSearchCommand(HWND window, int id, int code, LPARAM lParam);
