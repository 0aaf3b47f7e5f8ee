#include "go_to_target.h"

#include <stdio.h>

#include "book_text.h"
#include "verse_counts.h"

namespace {

enum { kMaxDigits = 6 };

void SkipBlanks(const char** p) {
    while (**p == ' ' || **p == '\t') (*p)++;
}

// A run of 1..kMaxDigits digits; false (p unmoved) when there is none or it is longer.
bool ReadNumber(const char** p, int* value) {
    const char* at = *p;
    int n = 0, digits = 0;
    while (*at >= '0' && *at <= '9') {
        if (++digits > kMaxDigits) return false;
        n = n * 10 + (*at++ - '0');
    }
    if (digits == 0) return false;
    *value = n;
    *p = at;
    return true;
}

GoToTarget Target(GoToKind kind, int chapter = 0, int verse = 0, int page = 0) { return {kind, chapter, verse, page}; }

}  // namespace

GoToTarget ParseGoToTarget(const char* text) {
    if (!text) return Target(kGoToNotRead);
    const char* p = text;
    SkipBlanks(&p);
    int first = 0, second = 0;
    if (*p == 'p' || *p == 'P') {
        p++;
        SkipBlanks(&p);
        if (!ReadNumber(&p, &first)) return Target(kGoToNotRead);
        SkipBlanks(&p);
        if (*p) return Target(kGoToNotRead);
        return first >= 1 ? Target(kGoToPage, 0, 0, first) : Target(kGoToNoPage, 0, 0, first);
    }
    if (!ReadNumber(&p, &first)) return Target(kGoToNotRead);
    SkipBlanks(&p);
    bool withVerse = *p == ':' || *p == '.';
    if (withVerse) {
        p++;
        SkipBlanks(&p);
        if (!ReadNumber(&p, &second)) return Target(kGoToNotRead);
        SkipBlanks(&p);
    }
    if (*p) return Target(kGoToNotRead);
    if (first < 1 || first > kChapterCount) return Target(kGoToNoChapter, first, second);
    if (!withVerse) return Target(kGoToChapter, first, 1);
    if (second < 1 || second > VersesInChapter(first)) return Target(kGoToNoVerse, first, second);
    return Target(kGoToVerse, first, second);
}

void GoToProblem(const GoToTarget& target, char* text, int size) {
    if (size <= 0) return;
    switch (target.kind) {
    case kGoToNotRead:
        snprintf(text, size, "Type a chapter (114), a chapter and verse (2:255) or a page (p40).");
        break;
    case kGoToNoChapter: snprintf(text, size, "There is no chapter %d: the chapters are 1 to %d.", target.chapter, kChapterCount); break;
    case kGoToNoVerse:
        snprintf(text, size, "Chapter %d has no verse %d: its verses are 1 to %d.", target.chapter, target.verse,
                 VersesInChapter(target.chapter));
        break;
    case kGoToNoPage: snprintf(text, size, "There is no page %d.", target.page); break;
    default: text[0] = 0; break;
    }
}
