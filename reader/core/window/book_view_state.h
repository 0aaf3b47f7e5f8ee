// What the page view and navigation share: where the book stands in the main
// window, whether it is shown closed, and the turn timer that holds the book
// picture while a page turns or the book opens or closes.
#pragma once
#include <windows.h>

#include "page_turn_steps.h"

extern int BookX, BookY;           // where the book stands in the client area
extern int BookIsClosed;           // the closed book is shown
// The turn timer while a page turn or the book's opening or closing runs
// on it, else 0. The book picture then holds a frame: nothing else draws
// the spread or starts a turn.
extern UINT_PTR TurnTimer;
extern int BookAnimating;          // the book opens or closes
extern int BookShift;              // meanwhile: how far right of BookX its picture stands
extern TurnSteps TurnStepTable;    // the page turn's frames

// The book centred in the client area below the toolbar.
void UpdateBookPosition(const RECT& client);
