#include "book_text.h"

#include <stdlib.h>
#include <string.h>

char** LineStore;
int* LineTag;
int* LinePage;
int* PageStart;
unsigned char* VerseMarkEnd;
unsigned char* LineMarks;
int* SearchResults;
int ChapterStartLine[kChapterCount];
int LineCount;
int PageCount;
int CurrentPage;
int PreviousPage;
TranslationSlot TranslationSlots[2];
int DoubleMode;
int ScriptKind[2];
int SlotUtf8[2];
int BookLoading;
void (*ReportOutOfMemory)(void);

int AllocateBookText(void) {
    if (LineStore) return 1;
    LineStore = (char**)calloc(kMaxLines, sizeof(char*));
    LineTag = (int*)calloc(kMaxLines, sizeof(int));
    LinePage = (int*)calloc(kMaxLines, sizeof(int));
    PageStart = (int*)calloc(kMaxPages + 1, sizeof(int));
    VerseMarkEnd = (unsigned char*)calloc(kMaxLines, 1);
    LineMarks = (unsigned char*)calloc(kMaxLines, 1);
    SearchResults = (int*)calloc(kMaxLines, sizeof(int));
    if (LineStore && LineTag && LinePage && PageStart && VerseMarkEnd && LineMarks && SearchResults) return 1;
    FreeBookText();
    return 0;
}

void FreeBookText(void) {
    if (LineStore)
        for (int i = 0; i < kMaxLines; i++) free(LineStore[i]);
    free(LineStore);
    free(LineTag);
    free(LinePage);
    free(PageStart);
    free(VerseMarkEnd);
    free(LineMarks);
    free(SearchResults);
    LineStore = 0;
    LineTag = LinePage = PageStart = SearchResults = 0;
    VerseMarkEnd = LineMarks = 0;
}

int StoreLine(const char* text, int index) {
    if (index < 0 || index >= kMaxLines) return 0;
    size_t len = strlen(text);
    char* block = (char*)calloc(len + 1, 1);
    if (!block) {
        if (ReportOutOfMemory) ReportOutOfMemory();
        return 0;
    }
    memcpy(block, text, len);
    free(LineStore[index]);
    LineStore[index] = block;
    return 1;
}

int SlotOfLine(int line) { return DoubleMode && (LinePage[line] & 1) ? 1 : 0; }

int ScriptKindOfLanguage(const char* language) {
    if (strcmp(language, "JAPANESE") == 0) return kScriptJapanese;
    if (strcmp(language, "CHINESSE") == 0) return kScriptChinese;
    if (strcmp(language, "ARABIC") == 0) return kScriptArabic;
    return kScriptPlain;
}

char ChapterMarkOfScript(int kind) {
    return kind == kScriptJapanese || kind == kScriptChinese ? '*' : '@';
}
