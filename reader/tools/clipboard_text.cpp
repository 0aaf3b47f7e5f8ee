#include "clipboard_text.h"

#include "book_text.h"
#include "underline_file.h"

namespace {

enum { kFirstBlock = 20000, kBlockStep = 8192, kBlockSlack = 5 };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The translation slot whose text a page shows: in double mode the right
// (even) pages show slot 1's text and the left (odd) pages slot 2's.
int SlotOfLine(int line) { return DoubleMode && (LinePage[line] & 1) ? 1 : 0; }

bool IsHeading(int line) { return LineTag[line] < kLineOrdinary || LineTag[line] == kLineSubtitle; }

}  // namespace

void CopyRange(int command, int p, int* first, int* end) {
    *first = *end = 0;
    switch (command) {
    case kCopyLeftPage: *first = PageStart[p + 1]; *end = PageStart[p + 2]; break;
    case kCopyRightPage: *first = PageStart[p]; *end = PageStart[p + 1]; break;
    case kCopySpread: *first = PageStart[p]; *end = PageStart[p + 2]; break;
    case kCopyUnderlined: *first = 0; *end = LineCount; break;
    case kCopyChapter:
        for (int k = 0; k < kChapterCount; k++) {
            bool last = k == kChapterCount - 1;
            if (LinePage[ChapterStartLine[k]] <= p && (last || LinePage[ChapterStartLine[k + 1]] > p)) {
                *first = ChapterStartLine[k];
                *end = last ? LineCount : ChapterStartLine[k + 1];
                return;
            }
        }
        break;
    }
    if (*end > LineCount) *end = LineCount;
}

bool LineBeginsVerse(int line) {
    const char* text = LineStore[line];
    if (!text || IsHeading(line)) return false;
    if (ScriptKind[SlotOfLine(line)] != kScriptArabic) return text[0] == '[' && IsDigit(text[1]);
    // Arabic: the verse before ended with its label, or a heading or the
    // start of the book came before.
    int slot = SlotOfLine(line);
    for (int previous = line - 1; previous >= 0; previous--) {
        if (SlotOfLine(previous) != slot || !LineStore[previous]) continue;
        return IsHeading(previous) || VerseMarkEnd[previous] != 0;
    }
    return true;
}

std::string AssembleCopyText(int first, int end, bool underlinedOnly) {
    std::string text;
    int previous = first;   // the last line taken
    for (int line = first; line < end; line++) {
        const char* piece = LineStore[line];
        if (!piece || !piece[0]) continue;
        if (underlinedOnly && LineMarks[line] != kMarkUnderlined) continue;
        if (!text.empty()) {
            // The two translations of double mode alternate page by page:
            // where the text moves to the other one, a new line begins.
            bool otherTranslation = line > first && SlotOfLine(line) != SlotOfLine(previous);
            if (underlinedOnly || otherTranslation || IsHeading(line) || LineBeginsVerse(line)) {
                // A chapter's last verse keeps the space its line end became.
                while (!text.empty() && text.back() == ' ') text.pop_back();
                text += "\r\n";
            }
            else if (text.back() != ' ')
                text += ' ';
        }
        text += piece;
        previous = line;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

size_t ClipboardBlockSize(size_t textLength) {
    size_t size = kFirstBlock;
    while (textLength + kBlockSlack > size) size += kBlockStep;
    return size;
}

std::string FilterExportText(const std::string& expanded) {
    std::string out;
    out.reserve(expanded.size());
    int marks = 0;
    for (char c : expanded) {
        if (c == '@')
            marks++;
        else if (marks >= 2)
            out += c;
    }
    return out;
}
