#include "underline_rules.h"

namespace {
// Clicks this close to the book's left edge or its right edge turn pages.
const int kLeftMargin = 10, kRightMargin = 40;
// The line position tables count from this far below the book's top edge.
const int kTableOrigin = 20;
}  // namespace

bool IsUnderlineClick(bool cursorMode, const UnderlineClick& c) {
    return cursorMode && c.openPage >= 2 && c.bookX + kLeftMargin < c.x &&
           c.x < c.clientWidth - kRightMargin - c.bookX;
}

int ClickedPage(const UnderlineClick& c, int* side) {
    bool right = c.x > c.clientWidth / 2;
    *side = right ? 1 : 0;
    return right ? c.openPage : c.openPage + 1;
}

int LineAtClick(const UnderlineClick& c, const LinePositionTable table, int first, int end) {
    int y = c.y - (c.bookY + kTableOrigin);
    for (int line = first; line < end; line++) {
        int k = line - first;
        if (k + 1 >= kLinePositionEntries) break;
        if (table[k] <= y && y < table[k + 1]) return line;
    }
    return -1;
}

unsigned char ToggledMark(unsigned char mark) { return mark == kMarkUnderlined ? kMarkPlain : kMarkUnderlined; }

unsigned char ShownHitMark(unsigned char mark) { return mark == kMarkUnderlined ? kMarkHitUnderlined : kMarkHit; }

unsigned char MarkAfterHit(unsigned char mark) {
    if (mark == kMarkHit) return kMarkPlain;
    if (mark == kMarkHitUnderlined) return kMarkUnderlined;
    return mark;
}

int UnderlinedPages(const unsigned char* marks, const int* linePage, int lineCount, int* pages) {
    int count = 0;
    for (int line = 0; line < lineCount; line++) {
        if (marks[line] != kMarkUnderlined) continue;
        int page = linePage[line];
        if (count == 0 || pages[count - 1] != page) pages[count++] = page;
    }
    return count;
}
