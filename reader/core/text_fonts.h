// The fonts the text of the book is measured and drawn with.
#pragma once
#include <windows.h>

// One slot's page fonts: [0] slot 1 (right pages), [1] slot 2 (left pages
// in double mode).
struct PageFontSet {
    HFONT text;       // verse lines; also the font LoadBook measures the slot with
    HFONT marked;     // lines with marks
    HFONT title, subtitle;
};
extern PageFontSet PageFonts[2];
extern HFONT ListFont;
extern int ScriptCharset;

// Builds every font above from the settings and the two language names,
// deleting the previous ones.
void SetupTextFonts(void);
