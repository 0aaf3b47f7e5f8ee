// The colours of the night page: the text, underline and search-hit colours
// the user chose for the day, turned for a dark page. Colours are Windows
// COLORREFs (0x00BBGGRR; a palette-relative flag in the top byte is kept).
#pragma once
#include <stdint.h>

struct PageColours {
    uint32_t text, underline, search, recitation;
};

enum {
    // Every night colour is at least this light (HSL lightness, 0..255), so
    // that it reads on the darkened page, whose paper is at most 96 bright.
    kNightLightestDark = 170,
    // Black text does not become glaring white.
    kNightLightest = 224,
};

// One colour for the dark page: its lightness turned over (dark ink becomes
// light) and held inside kNightLightestDark..kNightLightest, its hue and
// saturation kept, so that colours told apart by their hue stay apart.
uint32_t NightColour(uint32_t dayColour);
PageColours NightColours(const PageColours& day);
// HSL lightness of a colour, 0..255 (the mean of its largest and smallest channel).
int ColourLightness(uint32_t colour);
