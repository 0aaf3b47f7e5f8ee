#include "clipboard_text.h"

#include <string.h>

#include "book_text.h"
#include "text_encoding.h"
#include "text_file.h"
#include "underline_file.h"

namespace {

enum { kFirstBlock = 20000, kBlockStep = 8192, kBlockSlack = 5 };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHeading(int line) { return LineTag[line] < kLineOrdinary || LineTag[line] == kLineSubtitle; }

// An Arabic line whose last thing is its verse's label: the line ends the
// verse. The label's column says so too, except for a label that went onto
// a line of its own, where the column is 0.
bool EndsWithLabel(const char* text) {
    size_t length = strlen(text);
    if (length < 3 || text[length - 1] != ']') return false;
    const char* open = strrchr(text, '[');
    return open && IsDigit(open[1]);
}

// The copied text as it grows: runs of one encoding each. The separators
// are ASCII, the same bytes in every encoding, and join the run before them.
struct CopyPieces {
    std::vector<CopyPiece> pieces;
    bool Empty() const { return pieces.empty(); }
    char Back() const { return pieces.back().bytes.back(); }
    void Append(int codePage, const char* text) {
        if (pieces.empty() || pieces.back().codePage != codePage) pieces.push_back({codePage, ""});
        pieces.back().bytes += text;
    }
    void AppendSeparator(const char* separator) { pieces.back().bytes += separator; }
    void DropTrailingSpaces() {
        while (!pieces.empty()) {
            std::string& bytes = pieces.back().bytes;
            while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
            if (!bytes.empty()) return;
            pieces.pop_back();
        }
    }
};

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
        return IsHeading(previous) || VerseMarkEnd[previous] != 0 || EndsWithLabel(LineStore[previous]);
    }
    return true;
}

std::vector<CopyPiece> AssembleCopyPieces(int first, int end, bool underlinedOnly) {
    CopyPieces text;
    int previous = first;   // the last line taken
    for (int line = first; line < end; line++) {
        const char* piece = LineStore[line];
        if (!piece || !piece[0]) continue;
        if (underlinedOnly && LineMarks[line] != kMarkUnderlined) continue;
        if (!text.Empty()) {
            // The two translations of double mode alternate page by page:
            // where the text moves to the other one, a new line begins.
            bool otherTranslation = line > first && SlotOfLine(line) != SlotOfLine(previous);
            if (underlinedOnly || otherTranslation || IsHeading(line) || LineBeginsVerse(line)) {
                // A chapter's last verse keeps the space its line end became.
                text.DropTrailingSpaces();
                text.AppendSeparator("\r\n");
            }
            else if (text.Back() != ' ')
                text.AppendSeparator(" ");
        }
        text.Append(SlotCodePage(SlotOfLine(line)), piece);
        previous = line;
    }
    text.DropTrailingSpaces();
    return text.pieces;
}

std::string AssembleCopyText(int first, int end, bool underlinedOnly) {
    std::string text;
    for (const CopyPiece& piece : AssembleCopyPieces(first, end, underlinedOnly)) text += piece.bytes;
    return text;
}

bool MakeClipboardTexts(const std::vector<CopyPiece>& pieces, int ansiCodePage, const TextConversions& system,
                        ClipboardTexts* out) {
    out->unicode.clear();
    out->ansi.clear();
    out->hasAnsi = false;
    std::u16string converted;
    for (const CopyPiece& piece : pieces) {
        if (!system.toUtf16(piece.codePage, piece.bytes, &converted)) return false;
        out->unicode += converted;
    }
    out->hasAnsi = system.fromUtf16(ansiCodePage, out->unicode, &out->ansi);
    if (!out->hasAnsi) out->ansi.clear();
    return true;
}

size_t ClipboardBlockSize(size_t textLength) {
    size_t size = kFirstBlock;
    while (textLength + kBlockSlack > size) size += kBlockStep;
    return size;
}

std::string FilterExportText(const std::string& expanded) {
    std::string out;
    out.reserve(expanded.size());
    // The byte-order mark stands before the notice, which the filter drops.
    if (expanded.compare(0, kUtf8MarkLength, kUtf8Mark) == 0) out = kUtf8Mark;
    int marks = 0;
    for (char c : expanded) {
        if (c == '@')
            marks++;
        else if (marks >= 2)
            out += c;
    }
    return out;
}
