// The text size steps of Ctrl+plus, Ctrl+minus and Ctrl+wheel: the sizes the
// font dialog offers. With the default font those are its two sizes, big and
// small; with a font chosen in the system's font dialog, the point sizes that
// dialog lists up to the largest it allows.
#pragma once

enum TextSizeDirection { kTextSmaller = -1, kTextLarger = 1 };

enum {
    kSmallestChosenPoints = 8,
    kLargestChosenPoints = 22,  // the font dialog's limit (CHOOSEFONT's nSizeMax)
    kPointsPerInch = 72,
};

struct TextSize {
    bool defaultFont;   // the default font, in big or small
    bool smallFont;     // with the default font
    int chosenHeight;   // a chosen font's LOGFONT height: negative = character height in pixels
};

// The next size in that direction, or the same size (*changed false) at the
// end of the steps. A chosen font moves to the next listed point size above
// or below its own (a size between two steps goes to the nearer one in the
// direction asked), at the screen's dotsPerInch, and keeps its height's sign.
TextSize StepTextSize(const TextSize& size, TextSizeDirection direction, int dotsPerInch, bool* changed);

// The point size a chosen font's height stands for, rounded to the nearest.
int ChosenFontPoints(int chosenHeight, int dotsPerInch);

// The direction of a wheel turn (WM_MOUSEWHEEL's delta): away from the user larger.
TextSizeDirection WheelDirection(int wheelDelta);
