// What the "Go to" box accepts: a chapter ("114"), a chapter and verse
// ("2:255", "2 : 255", also "2.255") or a page ("p40", "P 40"). Blanks
// around the parts are allowed; nothing else.
#pragma once

enum GoToKind {
    kGoToChapter,   // chapter set, verse 1
    kGoToVerse,     // chapter and verse set
    kGoToPage,      // page set
    kGoToNotRead,   // not one of the forms above
    kGoToNoChapter, // a chapter number outside 1..114
    kGoToNoVerse,   // the chapter has no such verse
    kGoToNoPage,    // page 0 or a number too long to be one
};

struct GoToTarget {
    GoToKind kind;
    int chapter, verse, page;
};

GoToTarget ParseGoToTarget(const char* text);

// The message for a target that is not one ("Chapter 2 has no verse 300:
// its verses are 1 to 286."),
// written into text; "" for a good target.
void GoToProblem(const GoToTarget& target, char* text, int size);
