#include "search_highlight.h"

SearchHighlight Highlight;

void HighlightSpreadDrawn(void) {
    if (Highlight.spreadDrawn) Highlight.spreadDrawn();
}

void HighlightTurnStepShown(void) {
    if (Highlight.turnStepShown) Highlight.turnStepShown();
}

void HighlightTurnEnded(void) {
    if (Highlight.turnEnded) Highlight.turnEnded();
}
