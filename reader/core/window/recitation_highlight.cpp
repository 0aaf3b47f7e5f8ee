#include "recitation_highlight.h"

#include "verse_lines.h"

RecitationHighlight Recited;

void MarkRecitedVerses(int chapter, int fromVerse, int toVerse) {
    Recited.chapter = chapter;
    Recited.fromVerse = fromVerse;
    Recited.toVerse = toVerse;
}

bool RecitedLine(int line) {
    if (!Recited.chapter) return false;
    int chapter, verse;
    return VerseOfLine(line, &chapter, &verse) && chapter == Recited.chapter && verse >= Recited.fromVerse &&
           verse <= Recited.toVerse;
}
