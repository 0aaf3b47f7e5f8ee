// Sets up the translation slots and runs a load, as the reader does.
#pragma once
#include <string.h>

#include "paginator.h"
#include "book_text.h"

inline int LoadTranslations(BookSurface& surface, const char* slot1, const char* slot2 = nullptr,
                            MeasureMode measure = kMeasureByWords) {
    BookLoading = 0;   // a test may follow one whose load failed
    memset(TranslationSlots, 0, sizeof TranslationSlots);
    strcpy(TranslationSlots[0].File, slot1);
    if (slot2) strcpy(TranslationSlots[1].File, slot2);
    DoubleMode = slot2 != nullptr;
    return LoadBook(surface, measure);
}

inline std::string PageText(int page) {
    std::string text;
    for (int line = PageStart[page]; line < PageStart[page + 1]; line++) {
        if (!text.empty()) text += "\n";
        text += LineStore[line];
    }
    return text;
}
