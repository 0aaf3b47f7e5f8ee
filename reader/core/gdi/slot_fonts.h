// The fonts of the two translation slots: one face and size, each slot in
// its own character set.
#pragma once
#include <windows.h>

#include "text_font_rules.h"

// The text font the rules describe: the chosen font, or the default one in
// the shipped face of its character set.
LOGFONTA TextFontLogFont(const TextFontSpec& spec, const LOGFONTA& chosen);

// One of the pages' other fonts (titles, page numbers, the loading caption),
// in the shipped face of its character set.
LOGFONTA PageLogFont(int height, int width, int weight, int italic, int charset, int quality, int pitchAndFamily);

// A font as `shared` but in `charset`. When the sets differ the face is the
// one the system gives `shared`, so that a page in another script keeps the
// look of the pages beside it; where that face lacks the set's letters, the
// shipped face of the set.
HFONT CreateFontInCharset(const LOGFONTA& shared, int charset);
