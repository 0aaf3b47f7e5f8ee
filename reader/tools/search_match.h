// The search's matching rules, apart from its dialog: which display lines
// hold the search text under the three switches, and the search history.
#pragma once

struct MatchSwitches {
    bool word;      // Match word: spaces on both sides
    bool nearest;   // Match nearest: anywhere, letter case and Arabic marks ignored
    bool smart;     // Match smart: at word boundaries, after a verse label, before punctuation
};

enum {
    kSearchTextMax = 99,          // characters of a search text
    kHistoryEntries = 5,
    kHistoryEntrySize = 100,
};

// The form Match nearest compares: A-Z lower-cased; in Arabic (Windows-1256)
// the vowel and recitation marks dropped and the alef forms made one letter.
// Writes at most outSize - 1 characters and a terminator; returns the length.
int NearestForm(const char* text, char* out, int outSize);

// Whether one display line holds a passing occurrence of `text`.
bool LineHolds(const char* line, const char* text, MatchSwitches switches);

// Every display line that holds the text, in line order: hits[0 .. result).
// All switches off finds nothing.
int FindLines(const char* const* lines, int lineCount, const char* text, MatchSwitches switches, int* hits);

// The history after a Find with `text`: a text equal to an entry apart from
// letter case makes that entry current; a new text becomes entry 0, the
// others move down and the oldest is dropped. Returns the current entry; sets
// *rebuilt when the entries changed.
int AddToHistory(char history[kHistoryEntries][kHistoryEntrySize], const char* text, bool* rebuilt);

// The hit buttons of the search dialog, and the hit each leads to from the
// current one (-1 before the first is shown) when the last index is `last`
// (>= 0): First and Last the ends, Middle half the last index, Previous and
// Next one step, never past the ends.
enum HitStep { kHitFirst, kHitLast, kHitMiddle, kHitPrevious, kHitNext };
int StepHit(HitStep step, int current, int last);
