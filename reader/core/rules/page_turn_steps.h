// The widths of the page-turn animation's frames for N steps (8, 16 or 24).
#pragma once

enum { kMaxTurnSteps = 24 };

struct TurnSteps {
    int count;                  // N
    int half;                   // N div 2
    int unit;                   // d: 680 div N, or 720 div N from 21 steps on
    int width[kMaxTurnSteps];   // rising to the middle, then falling
};

void BuildTurnSteps(int steps, TurnSteps* table);

// Where the closed book's picture stands right of the book's left edge.
int ClosedBookOffset(const TurnSteps& table);
