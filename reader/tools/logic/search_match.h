// The search's matching rules, apart from its dialog: which display lines
// hold the search text under the three switches, and the search history.
// A slot's lines are in its code page or, for the exact Uthmani text, in
// UTF-8; the search text comes in the same encoding as the lines.
#pragma once
#include <string>

struct MatchSwitches {
    bool word;      // Match word: spaces on both sides
    bool nearest;   // Match nearest: anywhere, letter case and Arabic marks ignored
    bool smart;     // Match smart: at word boundaries, after a verse label, before punctuation
};

enum {
    kSearchTextMax = 99,          // bytes of a search text
    kHistoryEntries = 5,
    kHistoryEntrySize = 100,
};

// The form Match nearest compares: A-Z lower-cased; in Arabic (Windows-1256)
// the vowel and recitation marks dropped and the alef forms made one letter.
// Writes at most outSize - 1 characters and a terminator; returns the length.
int NearestForm(const char* text, char* out, int outSize);
// The same for UTF-8 text, where the exact Uthmani text writes many more
// signs: A-Z lower-cased; the vowel and recitation marks (U+064B-U+065F,
// U+0670, U+06D6-U+06ED, U+08F0-U+08F2) and the tatweel dropped; alef with
// madda, hamza above, hamza below and alef wasla made plain alef. So a word
// typed without marks on an ordinary keyboard is found.
std::string NearestFormUtf8(const char* text);

// Whether one display line holds a passing occurrence of `text`. In UTF-8
// (utf8 set) Match smart also takes a pause sign (U+06D6-U+06DC) after the
// word as punctuation.
bool LineHolds(const char* line, const char* text, MatchSwitches switches, bool utf8 = false);

// Every display line that holds the text, in line order: hits[0 .. result).
// All switches off finds nothing.
int FindLines(const char* const* lines, int lineCount, const char* text, MatchSwitches switches, int* hits,
              bool utf8 = false);

// The same over the loaded book (LineStore), each line searched for the text
// as its own slot holds it: texts[s] in slot s's encoding (UTF-8 where
// SlotUtf8[s] is set), or null where the text cannot be written in that
// encoding, so that nothing there holds it.
int FindBookLines(const char* const texts[2], MatchSwitches switches, int* hits);

// The history after a Find with `text` (UTF-8): a text equal to an entry
// apart from letter case makes that entry current; a new text becomes entry
// 0, cut to kSearchTextMax bytes but never inside a UTF-8 sequence, the
// others move down and the oldest is dropped. Returns the current entry; sets
// *rebuilt when the entries changed.
int AddToHistory(char history[kHistoryEntries][kHistoryEntrySize], const char* text, bool* rebuilt);

// The hit buttons of the search dialog, and the hit each leads to from the
// current one (-1 before the first is shown) when the last index is `last`
// (>= 0): First and Last the ends, Middle half the last index, Previous and
// Next one step, never past the ends.
enum HitStep { kHitFirst, kHitLast, kHitMiddle, kHitPrevious, kHitNext };
int StepHit(HitStep step, int current, int last);
