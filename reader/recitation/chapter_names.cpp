#include "chapter_names.h"

// The names are generated from the translation source at build time.
const char ChapterNames[114][kChapterNameField] = {
#include "chapter_names.inc"
};
