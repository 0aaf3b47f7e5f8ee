// Opening a translation file: expand it next to itself (or in the user's
// temporary folder when the program folder cannot be written), check the
// notice line and read the language name from line 2.
#pragma once
#include "text_stream.h"

enum { kLanguageField = 100, kFileNameField = 100 };
enum { kMinTranslationFileSize = 200000 };

extern const char kTranslationNotice[];   // the 58-character first line
// A UTF-8 translation begins with the byte-order mark, then the notice.
extern const char kUtf8Mark[];
enum { kUtf8MarkLength = 3 };

// Expands AppDir\qtext\<fileName> to the same name ending in 'a', checks it
// and fills language (a 100-byte field). When that copy cannot be written
// (a read-only folder, a full disk) it goes to the temporary folder as
// "vellora-<name>". Returns the stream at the start of line 2, or 0 on any
// failure (no copy is left then). The caller closes the stream.
TextStream* TextOpen(const char* fileName, char* language);

// TextOpen keeps the expanded text of the files it opened last and, while a
// file's bytes stay the same, opens it again from memory without expanding.
// Forgetting makes the next opening expand the file as at start-up.
void ForgetExpandedTexts(void);

// The path of the expanded copy that TextOpen wrote last for fileName: beside
// the compressed file unless it went to the temporary folder.
int ExpandedTextPath(const char* fileName, char* out, unsigned outSize);
// Deletes that copy once the text has been read.
void RemoveExpandedText(const char* fileName);
// Deletes every copy still standing in the temporary folder (at exit).
void RemoveTemporaryExpandedTexts(void);
