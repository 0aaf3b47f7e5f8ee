// What the page view and navigation share: where the book stands in the main
// window, whether it is shown closed, and the turn timer that holds the book
// picture while a page turns or the book opens or closes.
#pragma once
#include <windows.h>

#include "page_turn_steps.h"

struct BookViewState {
    int x, y;              // where the book stands in the client area
    int closed;            // the closed book is shown
    // The turn timer while a page turn or the book's opening or closing
    // runs on it, else 0. The book picture then holds a frame: nothing else
    // draws the spread or starts a turn.
    UINT_PTR turnTimer;
    int animating;         // the book opens or closes
    int shift;             // meanwhile: how far right of x its picture stands
    TurnSteps turnSteps;   // the page turn's frames
    int turnStep;          // S: -1 or N between turns
};
extern BookViewState BookView;

// The book centred in the client area below the toolbar.
void UpdateBookPosition(const RECT& client);
