#include "verse_labels.h"

#include <string.h>

ShownText ShownLineText(const char* text, int length, int labelEnd, bool arabic, bool showLabels) {
    if (showLabels || !labelEnd) return {text, length};
    if (arabic) return {text, labelEnd < length ? labelEnd : length};
    const char* close = strchr(text, ']');
    if (!close) return {text, length};
    const char* shown = close + 1;
    const char* next = strchr(shown, ']');
    return {shown, next ? (int)(next - shown) : (int)strlen(shown)};
}
