// The fonts the text of the book is measured and drawn with.
#pragma once
#include <windows.h>

// One slot's page fonts: [0] slot 1 (right pages), [1] slot 2 (left pages
// in double mode).
struct PageFontSet {
    HFONT text;       // verse lines; also the font LoadBook measures the slot with
    HFONT marked;     // lines with marks
    HFONT title, subtitle;
    // The exact Arabic text (a slot in UTF-8) is drawn by glyph in these, at
    // the page shaper's size and at the title's.
    HFONT shaped, shapedTitle;
};
struct TextFontState {
    PageFontSet pages[2];
    HFONT list;
    int scriptCharset;
    // Pixels per em of the shaped text and of its titles.
    int shapedTextEm, shapedTitleEm;
};
extern TextFontState TextFonts;

// Builds every font above from the settings and the two language names,
// deleting the previous ones.
void SetupTextFonts(void);
