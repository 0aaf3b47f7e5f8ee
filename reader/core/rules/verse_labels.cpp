#include "verse_labels.h"

#include <string.h>

ShownText ShownLineText(const char* text, int length, int labelEnd, bool arabic, bool showLabels) {
    if (showLabels || !labelEnd) return {text, length};
    if (arabic) return {text, labelEnd < length ? labelEnd : length};
    const char* close = strchr(text, ']');
    if (!close) return {text, length};
    // A display line holds one verse's start at most, so the rest of the line
    // is that verse's text, bracketed words of the translation included.
    const char* shown = close + 1;
    int before = (int)(shown - text);
    return {shown, before < length ? length - before : 0};
}
