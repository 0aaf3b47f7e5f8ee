// The pictures of a page turn and of the book opening or closing: the
// turning page's sides drawn, each frame composed into the book picture and
// shown in the main window. Navigation says which frame, and when.
#pragma once
#include "page_turn_steps.h"

enum TurnDirection { kTurnForward = 0, kTurnBackward = 1 };

// The book picture exists to draw frames on.
bool TurnPicturesReady(void);

// A turn from the spread PreviousPage to CurrentPage (BookView.turnSteps'
// frames): the spread beneath the turning page, the page's front, and the
// first frame, firstStep, over them.
void DrawTurnStart(int direction, int firstStep);
// Frame `step` of the turn; the page's back is drawn when the turn reaches
// the middle.
void DrawTurnFrame(int direction, int step);
// The turn over: the open spread drawn whole.
void DrawTurnEnd(void);
// The book picture shown where the book stands.
void ShowTurnFrame(void);

// The book opening or closing over the first spread, in the frames of its
// own table: what lies beneath, frame i (0 ... 10) shown where it stands,
// and the picture it ends on (the open first spread or the closed book).
void DrawBookMotionStart(bool opening);
void ShowBookMotionFrame(bool opening, int i, const TurnSteps& steps);
void ShowBookMotionEnd(bool opening, const TurnSteps& steps);
