// The paginated book: fixed tables built by LoadBook and read by the rest of
// the reader. Page P (even) is the right half of a spread, P + 1 the left.
#pragma once
#include "text_file.h"

enum {
    kMaxLines = 140000,
    kMaxPages = 12000,
    kChapterCount = 114,
    kMaxLineChars = 255,
};

// LineTag values; anything below kLineOrdinary is a section title, the value
// being the page the title stands on.
enum { kLineOrdinary = 12000, kLineSubtitle = 12001 };

enum ScriptKindValue { kScriptPlain = 0, kScriptArabic = 1, kScriptJapanese = 2, kScriptChinese = 3 };

struct TranslationSlot {
    char File[kFileNameField];
    char Language[kLanguageField];
};

// Tables, allocated once by AllocateBookText.
extern char** LineStore;          // display line strings
extern int* LineTag;
extern int* LinePage;
extern int* PageStart;            // kMaxPages + 1 entries: PageStart[p + 1] is valid for every page
extern unsigned char* VerseMarkEnd;
extern unsigned char* LineMarks;
extern int* SearchResults;
extern int ChapterStartLine[kChapterCount];
extern int LineCount;
extern int PageCount;

extern int CurrentPage;
extern int PreviousPage;

extern TranslationSlot TranslationSlots[2];
extern int DoubleMode;
extern int ScriptKind[2];
// Set for a slot whose file is UTF-8 (the exact Uthmani text): its display
// lines in LineStore are UTF-8 too; the other slots' are in their code page.
extern int SlotUtf8[2];

// The slot whose text a display line is: in double mode the right (even)
// pages show slot 1's text and the left (odd) pages slot 2's.
int SlotOfLine(int line);

// Set while a load runs; stays set after a load whose slot 1 failed.
extern int BookLoading;

// Called when StoreLine cannot get memory; the shell shows its message.
extern void (*ReportOutOfMemory)(void);

// Each table with its own request; 0 when one of them fails.
int AllocateBookText(void);
void FreeBookText(void);

// Copies text into a fresh block for line `index`, freeing the old one.
int StoreLine(const char* text, int index);

int ScriptKindOfLanguage(const char* language);
char ChapterMarkOfScript(int kind);
