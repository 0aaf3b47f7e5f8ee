// The verse being recited, marked on the page beside the search hit: the
// recitation sets the chapter and the verses to mark, and the page text draws
// the lines of those verses (on both pages in double mode) in the
// recitation's colour. A right click on the book asks the recitation first.
#pragma once
#include <windows.h>

// A green that reads on the shipped page and stands apart from the text, the
// underline and the search colours.
const COLORREF kRecitationColour = RGB(0, 120, 40);

struct RecitationHighlight {
    int chapter;          // 0: nothing marked
    int fromVerse, toVerse;
    // Set by the recitation: a right click at `at` (client coordinates);
    // returns false to leave the click to the book (the chapter dialog).
    bool (*rightClick)(HWND window, POINT at);
};
extern RecitationHighlight Recited;

// Marks verses from..to of chapter (chapter 0 clears the mark).
void MarkRecitedVerses(int chapter, int fromVerse, int toVerse);
// Whether display line `line` shows a marked verse.
bool RecitedLine(int line);
