// The fonts of the two translation slots: one face and size, each slot in
// its own character set.
#pragma once
#include <windows.h>

#include "text_font_rules.h"

// The text font the rules describe: the chosen font, or the default one.
LOGFONTA TextFontLogFont(const TextFontSpec& spec, const LOGFONTA& chosen);

// A font as `shared` but in `charset`. When the sets differ the face is the
// one the system gives `shared`, so that a page in another script keeps the
// look of the pages beside it.
HFONT CreateFontInCharset(const LOGFONTA& shared, int charset);
