// Moving through the book: the animated page turn, jumps, opening and
// closing the book, and the mouse on the main window.
#pragma once
#include <windows.h>

#include "page_turn_steps.h"

enum TurnDirection { kTurnForward = 0, kTurnBackward = 1 };

extern TurnSteps TurnStepTable;
extern int TurnStep;          // S: -1 or N between turns
extern UINT_PTR TurnTimer;    // non-zero while a turn runs
extern int BookAnimating;     // the open/close animation runs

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
