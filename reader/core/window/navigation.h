// Moving through the book: the page turn and the book's opening and closing
// on the turn timer, jumps, and the mouse on the main window. A click while
// a turn runs waits for it to end.
#pragma once
#include <windows.h>

#include "book_view_state.h"
#include "turn_pictures.h"


void RebuildTurnSteps(void);
void TurnPage(int direction);
// The target is already in CurrentPage; oldPage is the page shown before.
void GoToPage(int oldPage);
void OpenBook(void);
void CloseBook(void);

LRESULT OnTurnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnMouseMoveOrUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
