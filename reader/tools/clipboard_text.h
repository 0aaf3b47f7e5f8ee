// The text the copy commands put on the clipboard, and the filter of the
// text export, apart from the windows.
#pragma once
#include <stddef.h>

#include <string>

// Copy commands 50100-50104.
enum CopyCommand {
    kCopyLeftPage = 50100,
    kCopyRightPage = 50101,
    kCopySpread = 50102,
    kCopyChapter = 50103,
    kCopyUnderlined = 50104,
};

// The display lines a copy command takes from the open spread (its even
// page p): [first, end). Underlined lines are the whole book.
void CopyRange(int command, int openPage, int* first, int* end);

// Whether a display line begins a verse: in a translation it starts with
// '[' and a digit; in the Arabic text, whose labels end the verses, it is
// the first line after the previous verse of its page's translation ended.
bool LineBeginsVerse(int line);

// The text of lines [first, end) as the clipboard gets it: each verse on a
// line of its own however many display lines it took, titles and subtitles
// on their own lines, lines joined by CR LF. With underlinedOnly, only the
// underlined lines, each a line of its own.
std::string AssembleCopyText(int first, int end, bool underlinedOnly);

// The clipboard block's size for a text of that length: 20000 bytes, grown
// by 8192 while the text and 5 bytes more would not fit.
size_t ClipboardBlockSize(size_t textLength);

// The text export's filter: every '@' dropped; the other characters kept
// once two '@' have passed (so the notice, the book title and the
// introduction before the first chapter are left out).
std::string FilterExportText(const std::string& expanded);
