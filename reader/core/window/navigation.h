// Moving through the book: the page turn and the book's opening and closing
// on the turn timer, jumps, and the mouse on the main window. A click while
// a turn runs waits for it to end, and so does a key's turn.
#pragma once
#include <windows.h>

#include "book_view_state.h"
#include "turn_pictures.h"


void RebuildTurnSteps(void);
void TurnPage(int direction);
// A jump: the target is already in CurrentPage; oldPage is the page shown
// before, which "Back" returns to.
void GoToPage(int oldPage);
// The same turn to CurrentPage, leaving no place to go back to.
void GoBackToPage(int oldPage);
// A new layout of the book: the places left before no longer hold.
void ForgetPlaces(void);
void OpenBook(void);
void CloseBook(void);

LRESULT OnTurnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnMouseMoveOrUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// kCommandNextSpread ... kCommandCloseBook: the turns of the clicks, waiting
// like them while a turn runs. kCommandBack: the place before the last jump.
LRESULT OnSpreadKeyCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnBackCommand(HWND window, int id, int code, LPARAM lParam);
