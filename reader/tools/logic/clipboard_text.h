// The text the copy commands put on the clipboard, and the filter of the
// text export, apart from the windows.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "command_ids.h"

// The copy commands, by their command numbers.
enum CopyCommand {
    kCopyLeftPage = kCommandCopyLeftPage,
    kCopyRightPage = kCommandCopyRightPage,
    kCopySpread = kCommandCopySpread,
    kCopyChapter = kCommandCopyChapter,
    kCopyUnderlined = kCommandCopyUnderlined,
};

// The display lines a copy command takes from the open spread (its even
// page p): [first, end). Underlined lines are the whole book.
void CopyRange(int command, int openPage, int* first, int* end);

// Whether a display line begins a verse: in a translation it starts with
// '[' and a digit; in the Arabic text, whose labels end the verses, it is
// the first line after the previous verse of its page's translation ended.
bool LineBeginsVerse(int line);

// A run of the copied text in one encoding: a code page, or kCodePageUtf8.
struct CopyPiece {
    int codePage;
    std::string bytes;
};

// The text of lines [first, end) as the clipboard gets it: each verse on a
// line of its own however many display lines it took, titles and subtitles
// on their own lines, lines joined by CR LF. With underlinedOnly, only the
// underlined lines, each a line of its own. Each line keeps the encoding of
// its slot (SlotCodePage), so the text comes in runs.
std::vector<CopyPiece> AssembleCopyPieces(int first, int end, bool underlinedOnly);
// The same bytes in one string, whatever their encodings.
std::string AssembleCopyText(int first, int end, bool underlinedOnly);

// The conversions of the system the reader runs on (its own code page
// tables): into UTF-16, and back into a code page, false when a character
// would be lost there.
struct TextConversions {
    bool (*toUtf16)(int codePage, const std::string& bytes, std::u16string* out);
    bool (*fromUtf16)(int codePage, const std::u16string& text, std::string* out);
};

// What the clipboard gets: the text as Unicode (CF_UNICODETEXT), each run
// converted from its own encoding; and as ANSI text (CF_TEXT) only where the
// whole text has its bytes in the system's ANSI code page. A text of that
// code page alone therefore keeps its own bytes there.
struct ClipboardTexts {
    std::u16string unicode;
    bool hasAnsi;
    std::string ansi;
};
// False when a run's encoding cannot be converted.
bool MakeClipboardTexts(const std::vector<CopyPiece>& pieces, int ansiCodePage, const TextConversions& system,
                        ClipboardTexts* out);

// The clipboard block's size for a text of that length: 20000 bytes, grown
// by 8192 while the text and 5 bytes more would not fit.
size_t ClipboardBlockSize(size_t textLength);

// The text export's filter: every '@' dropped; the other characters kept
// once two '@' have passed (so the notice, the book title and the
// introduction before the first chapter are left out). A UTF-8 file's
// byte-order mark stays in front, so the text file says what it is.
std::string FilterExportText(const std::string& expanded);
