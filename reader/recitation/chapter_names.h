// The 114 chapter names the sound bar and the sound-list dialog show,
// "1. AL FAATIHAH" to "114. AN NAAS", 20 bytes each.
#pragma once

enum { kChapterNameField = 20 };

extern const char ChapterNames[114][kChapterNameField];
