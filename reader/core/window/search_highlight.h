// How a search hit reaches the page view, which knows nothing of the search
// dialog: the dialog marks the hit's line in LineMarks and sets the hooks;
// the page text notes where it drew a hit line, and the spread and the page
// turns call the hooks once their drawing is done.
#pragma once

struct SearchHighlight {
    int shownX;                     // x of the page that last drew a hit line
    void (*spreadDrawn)(void);      // the spread has been drawn and shown
    void (*turnStepShown)(void);    // a step of a page turn is on the screen
    void (*turnEnded)(void);        // a page turn is over
};
extern SearchHighlight Highlight;

// Each calls its hook when one is set.
void HighlightSpreadDrawn(void);
void HighlightTurnStepShown(void);
void HighlightTurnEnded(void);
