// What a display line shows of itself when the verse labels are hidden.
#pragma once

struct ShownText {
    const char* text;
    int length;
};

// A line of `length` characters whose label ends at labelEnd (0: the line
// has none). Shown labels, or no label: the whole line. An Arabic line's
// label stands at its end: the text before it. Another line's label is the
// bracketed number in front: the rest of the line after it.
ShownText ShownLineText(const char* text, int length, int labelEnd, bool arabic, bool showLabels);
