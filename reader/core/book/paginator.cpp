// LoadBook: cuts one translation, or two side by side, into display lines
// and pages. In double mode even pages hold slot 1 and odd pages slot 2, and
// the two slots take turns page by page, kept together verse by verse and
// chapter by chapter.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "app_paths.h"
#include "paginator.h"
#include "book_text.h"
#include "text_file.h"
#include "word_width_cache.h"

namespace {

enum {
    kLineWidth = 340,          // pixels a display line may take
    kBufferSize = 256,
    kBufferRestart = 240,      // a run without a break longer than this restarts the buffer
    kArabicLineArea = 5000,    // one Arabic source line
    kOverflowLines = 19,
    kLastPageToFill = 11990,
    kLastLineToFill = 139900,
    kHighestVerse = 289,
    kFirstProgressX = 184,
    kProgressStep = 4,
    kProgressRight = 600,
};

int firstLoadSinceStart = 1;

struct Slot {
    TextStream* in;
    int kind;
    char mark;
    int chapterFlag;
    int verse;               // number of the last verse label placed on a page
    long lineStart;          // stream position where the current source line began
    char overflow[kOverflowLines][kBufferSize];
    int overflowCount;
};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsUtf8Continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

const char* SkipSpaces(const char* p, const char* end) {
    while (p < end && *p == ' ') p++;
    return p;
}

// Column of the '[' that opens the verse label of an Arabic display line;
// 0 when the line has none.
int ArabicLabelColumn(const char* line) {
    for (const char* p = line; *p; p++)
        if (*p == '[' && IsDigit((unsigned char)p[1])) return (int)(p - line);
    return 0;
}

// The digits after the first (or last) '.' of a label, up to ']' (at most 16),
// as a verse number; out of 0..289 counts as 0.
int VerseNumberOfLabel(const char* label, int length, bool afterLastDot) {
    int dot = -1;
    for (int i = 0; i < length; i++)
        if (label[i] == '.') {
            dot = i;
            if (!afterLastDot) break;
        }
    if (dot < 0) return 0;
    long value = 0;
    for (int i = dot + 1, digits = 0; i < length && label[i] != ']' && digits < 16; i++, digits++) {
        if (!IsDigit(label[i])) break;
        value = value * 10 + (label[i] - '0');
        if (value > 1000000) break;
    }
    return value < 0 || value > kHighestVerse ? 0 : (int)value;
}

class Loader {
public:
    Loader(BookSurface& surface, MeasureMode mode)
        : s(surface), words1(surface), byWords(mode == kMeasureByWords), words2(0), shapedWords(0) {}
    ~Loader() {
        delete words2;
        delete shapedWords;
    }
    int Run();

private:
    // How one slot's lines are measured: in its own text font, with the
    // page metrics that font gives.
    struct Measure {
        BookSurface* surface;
        WordWidthCache* words;
        int L, R0;
        int xWidth;
        bool utf8;      // lines of several bytes a character, shaped
    };
    BookSurface& s;
    WordWidthCache words1;
    bool byWords;
    WordWidthCache* words2;     // slot 2's, when its font is not slot 1's
    WordWidthCache* shapedWords;   // a UTF-8 slot's, measured by shaping
    Measure measure[2];
    Measure* meas = &measure[0];   // the slot being measured
    void Use(int slotIndex) { meas = &measure[slotIndex]; }
    void SetUpMeasures();
    Slot slot[2];
    bool dbl = false;
    int cur = 0;
    char buf[kBufferSize];
    long bufPos[kBufferSize];   // where each buffered character came from
    int n = 0;
    int li = 0;                 // next display line
    int pageLines = 0;
    int R = 0;
    int limit = 0;              // look-ahead limit for slot 1 (0 = none)
    // The line being filled as it will go on if nothing interrupts it, read
    // ahead from the stream, and how much of it is known to fit.
    char predicted[kBufferSize];
    int predictedLength = 0;
    int predictedFits = 0;
    bool pageDone = false;      // page full or asked to end: close before the next character
    bool stopped = false;       // a table limit or memory failure ended the load
    bool slot1Ended = false;    // double mode: slot 2 finishes its last page
    int chapterIndex = 0;
    int progressX = kFirstProgressX;

    int Capacity() const { return meas->L - R; }
    bool TooWide(const char* text, int length);
    bool BufferTooWide(int length);
    bool PredictLine(int length);
    bool StoreText(const char* text, int length);
    void StoreBuffer();
    void CountLine();
    void OpenSection();
    void ClosePage();
    void StoreOverflow();
    bool LimitsReached() const { return PageCount > kLastPageToFill || li > kLastLineToFill; }

    void ProveAddingForPlainSlots();
    void SkipToFirstMark(Slot& sl);
    int ReadIntroductionLines(Slot& sl, bool openSectionOnEmpty);
    void Introduction();
    void MainPhase();
    void Character(int c, long cpos);
    void VerseStart(long labelPos);
    void ChapterHeading(long markPos);
    bool PeekChapterMark(Slot& sl);
    void LineBreak(int c, long cpos);
    void ArabicCharacter(int c);
    void LayOutArabicLine(const char* area, int length);
    int ArabicLineEnd(const char* area, int start, int length, int label);
    bool SpanTooWide(const char* area, int start, int end);
    void ArabicRunWidths(const char* area, int length);
    int widthAt[kArabicLineArea + 2];   // running widths of the Arabic line being laid out
    void FindPlainBreak(const char* text, int length, int* storedLength, int* carryStart);
    int LookAheadVerse();
    int LookAheadArabicVerse();
    const std::vector<int>& ArabicLineEnds(const char* area, int length, int label);
    // The display line ends of the Arabic source lines broken last: the
    // look-ahead breaks a page of lines that the layout then takes.
    struct BrokenLine {
        const Measure* measure = 0;
        std::string text;
        std::vector<int> ends;
    };
    enum { kBrokenLines = 64 };
    BrokenLine broken[kBrokenLines];
    int nextBroken = 0;
    void Finish();
};

bool Loader::TooWide(const char* text, int length) {
    if (length * meas->xWidth <= kLineWidth) return false;
    return (byWords ? meas->words->Width(text, length) : meas->surface->TextWidth(text, length)) > kLineWidth;
}

// The line buffer with its last character just appended. A line is not made
// narrower by adding characters to it, so a line that begins the way a
// longer text known to fit begins fits too: that text is read ahead once per
// line, and only the characters near the line's end are measured one by one.
bool Loader::BufferTooWide(int length) {
    if (length * meas->xWidth <= kLineWidth) return false;
    bool follows = length <= predictedLength && memcmp(buf, predicted, length) == 0;
    if (follows && length <= predictedFits) return false;
    if (follows || !byWords || slot[cur].kind != kScriptPlain) return TooWide(buf, length);
    return !PredictLine(length);
}

// Reads the line ahead and measures how much of it fits; returns whether the
// buffer itself fits.
bool Loader::PredictLine(int length) {
    const TextStream* in = slot[cur].in;
    memcpy(predicted, buf, length);
    int m = length;
    // Upcoming characters as the main phase will buffer them, up to anything
    // that could end or restart the line.
    for (long pos = TextTell(in); m < kBufferRestart && pos < in->size; pos++) {
        int c = in->data[pos];
        if (c == '-') continue;
        if (c == '\n') {
            if (predicted[m - 1] == ' ') continue;
            c = ' ';
        }
        if (c == slot[cur].mark || c == '[') break;
        predicted[m++] = (char)c;
    }
    predictedLength = m;
    predictedFits = 0;
    if (TooWide(predicted, length)) return false;
    // The longest run of whole words that fits (the end of the read-ahead counts as one).
    predictedFits = length;
    int wideAt = 0, width = -1;
    for (int end = length + 1; end <= m; end++) {
        if ((end < m && predicted[end] != ' ') || predicted[end - 1] == ' ') continue;
        // After the first word end, each longer line is the last one and the
        // spaces and word that follow it, measured as the word measure puts
        // lines together.
        int w = width < 0 ? meas->words->Width(predicted, end)
                          : width + meas->words->Width(predicted + predictedFits, end - predictedFits);
        if (end * meas->xWidth > kLineWidth && w > kLineWidth) {
            wideAt = end;
            break;
        }
        width = w;
        predictedFits = end;
    }
    // Inside the word that does not fit, the first character that makes the
    // line too wide, found by halving: every shorter line fits.
    while (wideAt - predictedFits > 1) {
        int middle = (predictedFits + wideAt) / 2;
        if (TooWide(predicted, middle)) wideAt = middle;
        else predictedFits = middle;
    }
    return true;
}

// Stores a display line on the page being filled; the caller counts it.
bool Loader::StoreText(const char* text, int length) {
    if (li >= kMaxLines - 2) { stopped = true; return false; }
    char line[kBufferSize];
    if (length > kMaxLineChars) length = kMaxLineChars;
    memcpy(line, text, length);
    line[length] = 0;
    if (!StoreLine(line, li)) { stopped = true; return false; }
    LinePage[li] = PageCount - 1;
    li++;
    return true;
}

void Loader::StoreBuffer() {
    if (n > 0 && StoreText(buf, n)) CountLine();
    n = 0;
}

void Loader::CountLine() {
    pageLines++;
    if (pageLines > Capacity()) pageDone = true;
}

// A section begins at the next line: its first line is a title on the new page.
void Loader::OpenSection() {
    if (PageCount >= kMaxPages - 1) { stopped = true; return; }
    PageStart[PageCount] = li;
    LineTag[li] = PageCount;
    LineTag[li + 1] = kLineSubtitle;
    PageCount++;
}

void Loader::ClosePage() {
    pageDone = false;
    if (PageCount >= kMaxPages - 1) { stopped = true; return; }
    PageStart[PageCount] = li;
    PageCount++;
    pageLines = 0;
    R = 0;
    if (!dbl) return;
    int previous = cur;
    cur = 1 - cur;
    Use(cur);
    if (previous == 1 && !slot1Ended) limit = LookAheadVerse();
    if (slot[cur].overflowCount > 0) StoreOverflow();
}

// Arabic lines that did not fit the slot's last page open its next one.
void Loader::StoreOverflow() {
    Slot& sl = slot[cur];
    int count = sl.overflowCount;
    sl.overflowCount = 0;
    for (int i = 0; i < count && i <= meas->L && !stopped; i++) {
        if (!StoreText(sl.overflow[i], (int)strlen(sl.overflow[i]))) break;
        VerseMarkEnd[li - 1] = (unsigned char)ArabicLabelColumn(LineStore[li - 1]);
        CountLine();
    }
    if (pageDone) ClosePage();
}

// The pairs of characters that stand side by side in the plain slots' lines
// (a line feed read as a space, hyphens left out, as the main phase buffers
// them): where the text font adds a pair up exactly, lines are measured by
// adding. Arabic letters change shape with both neighbours, which pairs do
// not show, and double-byte scripts are not single characters: those slots
// keep the word measure.
void Loader::ProveAddingForPlainSlots() {
    static unsigned char pairs[256 * 256];
    int slots = dbl ? 2 : 1;
    for (int i = 0; i < slots; i++)
        if (slot[i].kind == kScriptJapanese || slot[i].kind == kScriptChinese) return;
    // Slots measured in different fonts prove their pairs apart.
    bool apart = measure[1].words != measure[0].words;
    memset(pairs, 0, sizeof pairs);
    for (int i = 0; i < slots; i++) {
        if (slot[i].kind == kScriptPlain) {
            const TextStream* in = slot[i].in;
            int previous = ' ';
            for (long p = 0; p < in->size; p++) {
                int c = in->data[p];
                if (c == '-' || c == '\r') continue;
                if (c == '\n') c = ' ';
                pairs[previous * 256 + c] = 1;
                previous = c;
            }
        }
        if (apart || i == slots - 1) {
            measure[i].words->ProveAdding(pairs);
            memset(pairs, 0, sizeof pairs);
        }
    }
}

void Loader::SkipToFirstMark(Slot& sl) {
    int c;
    while ((c = TextGet(sl.in)) != kEndOfText)
        if (c == sl.mark) { OpenSection(); return; }
}

// Introduction lines, one source line each, up to the next chapter mark
// (given back). Returns the number of lines stored.
int Loader::ReadIntroductionLines(Slot& sl, bool openSectionOnEmpty) {
    int stored = 0, c;
    n = 0;
    while (!stopped && (c = TextGet(sl.in)) != kEndOfText) {
        if (c == sl.mark) {
            if (stored > 0 || !openSectionOnEmpty) { TextUnget(sl.in); break; }
            OpenSection();
        } else if (c == '\n') {
            StoreText(buf, n);
            n = 0;
            stored++;
        } else if (n < kMaxLineChars) {
            buf[n++] = (char)c;
        }
    }
    n = 0;
    return stored;
}

void Loader::Introduction() {
    if (!dbl) {
        SkipToFirstMark(slot[0]);
        pageLines = ReadIntroductionLines(slot[0], true);
    } else {
        SkipToFirstMark(slot[0]);
        SkipToFirstMark(slot[1]);
        ReadIntroductionLines(slot[0], false);
        OpenSection();
        pageLines = ReadIntroductionLines(slot[1], false);
    }
    for (Slot& sl : slot) sl.lineStart = sl.in ? TextTell(sl.in) : 0;
    cur = 0;
    Use(0);
}

bool Loader::PeekChapterMark(Slot& sl) {
    long pos = TextTell(sl.in);
    int c;
    while ((c = TextGet(sl.in)) == ' ' || c == '\n') {}
    TextSeek(sl.in, pos);
    return c == sl.mark;
}

void Loader::MainPhase() {
    while (!stopped) {
        if (pageDone) {
            if (slot1Ended) break;   // slot 2's last page is full
            ClosePage();
            continue;
        }
        Slot& sl = slot[cur];
        long cpos = TextTell(sl.in);
        int c = TextGet(sl.in);
        Character(c, cpos);
        if (c == '\n') sl.lineStart = TextTell(sl.in);

        if (c == kEndOfText) {
            if (dbl && cur == 0 && !slot1Ended) {
                slot1Ended = true;
                slot[0].chapterFlag = slot[1].chapterFlag = 0;
                StoreBuffer();
                if (pageLines == 0) break;
                ClosePage();        // slot 2 fills one more page
                continue;
            }
            break;
        }
        if (LimitsReached()) break;
    }
}

void Loader::Character(int c, long cpos) {
    Slot& sl = slot[cur];
    if (c == ']' && sl.kind != kScriptArabic) {
        if (sl.kind != kScriptJapanese || (n > 0 && IsDigit((unsigned char)buf[n - 1])))
            VerseMarkEnd[li] = (unsigned char)n;
    }
    if (n > kBufferRestart && sl.kind != kScriptArabic) n = 0;
    if (c == '-' || c == kEndOfText) return;
    if ((c == ' ' || c == '\n') && n == 0) return;

    if (c == sl.mark) {
        ChapterHeading(cpos);
        return;
    }
    if (sl.kind == kScriptArabic) {
        ArabicCharacter(c);
        return;
    }
    if (c == '[' && IsDigit(TextPeek(sl.in))) {
        VerseStart(cpos);
        return;
    }

    buf[n] = c == '\n' ? ' ' : (char)c;
    if (BufferTooWide(n + 1)) {
        LineBreak(c, cpos);
        return;
    }
    if (c == '\n') {
        if (buf[n - 1] != ' ') {
            buf[n] = ' ';
            bufPos[n++] = cpos;
        }
        return;
    }
    buf[n] = (char)c;
    bufPos[n++] = cpos;

    // Characters that need no decision are taken in a run: nothing special,
    // and the line still short enough to fit without measuring.
    TextStream* in = sl.in;
    while (in->pos < in->size && (n + 1) * meas->xWidth <= kLineWidth && n <= kBufferRestart) {
        int next = in->data[in->pos];
        if (next == '-' || next == '\n' || next == ']' || next == '[' || next == sl.mark) break;
        bufPos[n] = in->pos++;
        buf[n++] = (char)next;
    }
}

void Loader::VerseStart(long labelPos) {
    Slot& sl = slot[cur];
    for (int i = 0; i < 3 && n > 0 && (buf[n - 1] == ' ' || buf[n - 1] == '\n'); i++) n--;
    StoreBuffer();

    // The label itself: "[" and the digit, up to and including ']'.
    buf[0] = '[';
    bufPos[0] = labelPos;
    n = 1;
    int c;
    while (n < kBufferRestart) {
        long pos = TextTell(sl.in);
        c = TextGet(sl.in);
        if (c == kEndOfText) break;
        if (c == '\n') { TextUnget(sl.in); break; }
        bufPos[n] = pos;
        buf[n++] = (char)c;
        if (c == ']') break;
    }
    bool closed = buf[n - 1] == ']';
    if (closed) VerseMarkEnd[li] = (unsigned char)(n - 1);

    bool mustEnd = false;
    int number = -1;
    if (dbl && closed) {
        number = VerseNumberOfLabel(buf, n, false);
        if (cur == 0) mustEnd = limit > 0 && number > limit;
        else mustEnd = slot[0].verse > 0 && slot[0].verse < number;
    }
    if (pageLines > 0 && (pageDone || mustEnd)) {
        // The verse starts on this slot's next page instead.
        TextSeek(sl.in, labelPos);
        VerseMarkEnd[li] = 0;
        n = 0;
        pageDone = true;
        return;
    }
    if (number >= 0) sl.verse = number;
}

void Loader::ChapterHeading(long markPos) {
    Slot& sl = slot[cur];
    if (dbl && sl.overflowCount > 0) {
        TextSeek(sl.in, markPos);
        StoreOverflow();
        return;
    }
    StoreBuffer();

    if (dbl) {
        bool postpone = slot[1].chapterFlag ||
                        (slot[0].chapterFlag && pageLines > 0) ||
                        (cur == 1 && PageCount > 6 && LineTag[PageStart[PageCount - 2] + 1] != kLineSubtitle) ||
                        (cur == 0 && !PeekChapterMark(slot[1]));
        if (postpone) {
            TextSeek(sl.in, markPos);
            sl.chapterFlag = 0;
            ClosePage();
            return;
        }
    }

    // The heading starts a page; a page just opened and still empty is used.
    sl.chapterFlag = 1;
    int page;
    if (PageStart[PageCount - 1] == li && pageLines == 0 && li != 0) {
        page = PageCount - 1;
    } else {
        if (PageCount >= kMaxPages - 1) { stopped = true; return; }
        PageStart[PageCount] = li;
        page = PageCount++;
        pageLines = 0;
    }
    LineTag[li] = page;
    LineTag[li + 1] = kLineSubtitle;
    R = meas->R0;
    if (cur == 0) {
        if (progressX + 3 < kProgressRight) {
            s.DrawProgressBlock(progressX);
            progressX += kProgressStep;
        }
    }

    // Heading lines: Arabic has the title and one line; others run up to the
    // first verse label.
    int headingLines = 0, c;
    n = 0;
    while (!stopped) {
        c = TextGet(sl.in);
        if (c == kEndOfText) { StoreBuffer(); break; }
        if (c == '\n') {
            bool secondLine = pageLines == 1;
            int length = n;
            int first = li;
            if (StoreText(buf, n)) CountLine();
            n = 0;
            sl.lineStart = TextTell(sl.in);
            if (headingLines == 0 && cur == 0) {
                ChapterStartLine[chapterIndex] = first;
                if (chapterIndex < kChapterCount - 1) chapterIndex++;
            }
            headingLines++;
            if (sl.kind != kScriptArabic && secondLine && length > 60) R++;
            if (sl.kind == kScriptArabic && headingLines == 2) break;
            continue;
        }
        if (sl.kind != kScriptArabic && c == '[' && IsDigit(TextPeek(sl.in))) {
            TextUnget(sl.in);
            StoreBuffer();
            break;
        }
        if (n < kMaxLineChars) buf[n++] = (char)c;
    }
    if (pageLines > Capacity()) pageDone = true;
    if (dbl && cur == 0) limit = LookAheadVerse();
}

// Where a plain line too wide for the page is cut: at the last space, or the
// one before it when that still does not fit, or inside the word when there
// is no space at all.
void Loader::FindPlainBreak(const char* text, int length, int* storedLength, int* carryStart) {
    int space = -1;
    for (int i = length - 1; i >= 0; i--)
        if (text[i] == ' ') { space = i; break; }
    if (space < 0) {
        int fit = length - 1;
        while (fit > 1 && TooWide(text, fit)) fit--;
        *storedLength = fit;
        *carryStart = fit;
        return;
    }
    if (TooWide(text, space)) {
        for (int i = space - 1; i >= 0; i--)
            if (text[i] == ' ') { space = i; break; }
    }
    *storedLength = space;
    *carryStart = space + 1;
}

void Loader::LineBreak(int c, long cpos) {
    Slot& sl = slot[cur];
    if (c == ' ' || c == '\n' || sl.kind == kScriptJapanese || sl.kind == kScriptChinese) {
        StoreBuffer();
        return;
    }
    buf[n] = (char)c;
    bufPos[n] = cpos;
    int total = n + 1, storedLength, carryStart;
    FindPlainBreak(buf, total, &storedLength, &carryStart);

    int storedLine = li;
    if (!StoreText(buf, storedLength)) return;
    if (VerseMarkEnd[storedLine] >= storedLength) VerseMarkEnd[storedLine] = 0;
    CountLine();

    if (dbl && pageDone) {
        // The rest is read again on this slot's next page.
        TextSeek(sl.in, bufPos[carryStart]);
        n = 0;
        return;
    }
    n = 0;
    for (int i = carryStart; i < total; i++) {
        if (buf[i] == ']') VerseMarkEnd[li] = (unsigned char)n;
        bufPos[n] = bufPos[i];
        buf[n++] = buf[i];
    }
}

// Arabic verses are laid out a source line at a time: the characters of the
// line are gathered, and at its end the line is cut into display lines.
void Loader::ArabicCharacter(int c) {
    if (c == '\n') {
        LayOutArabicLine(buf, n);
        return;
    }
    buf[n++] = (char)c;
    // The rest of the line up to anything the main phase must see.
    TextStream* in = slot[cur].in;
    while (n < kBufferRestart && in->pos < in->size) {
        int next = in->data[in->pos];
        if (next == '-' || next == '\n' || next == slot[cur].mark) break;
        buf[n++] = (char)next;
        in->pos++;
    }
    if (n < kBufferRestart) return;
    // A line longer than the buffer continues in the larger area.
    static char area[kArabicLineArea + 1];
    int length = n;
    memcpy(area, buf, length);
    int ch;
    while ((ch = TextGet(slot[cur].in)) != kEndOfText && ch != '\n')
        if (length < kArabicLineArea && ch != '-') area[length++] = (char)ch;
    LayOutArabicLine(area, length);
    slot[cur].lineStart = TextTell(slot[cur].in);
}

// Where a verse label begins in an Arabic source line: the last '[' followed
// by a digit, or -1.
int ArabicLabelStart(const char* area, int length) {
    for (int i = length - 2; i >= 0; i--)
        if (area[i] == '[' && IsDigit((unsigned char)area[i + 1])) return i;
    return -1;
}

// The end of the display line that begins at `start` of an Arabic source
// line: as many whole words as fit the line, the verse label kept with the
// word before it (the verse ends where its marker stands). A first word wider
// than a line alone is cut at its last fitting character.
int Loader::ArabicLineEnd(const char* area, int start, int length, int label) {
    // Candidate ends in reading order: each space that ends a word (not the
    // one before the label), then the end of the source line. The line runs
    // to the last candidate that fits.
    int end = -1, firstSpace = -1;
    for (int i = start + 1; i <= length; i++) {
        if (i < length) {
            if (area[i] != ' ' || area[i - 1] == ' ') continue;
            if (firstSpace < 0) firstSpace = i;
            if (label >= 0 && i < label && area + label == SkipSpaces(area + i, area + length)) continue;
        }
        if (SpanTooWide(area, start, i)) break;
        end = i;
    }
    if (end > start) return end;
    // Not even the first word with the label fits: the label goes alone.
    if (firstSpace > start && !SpanTooWide(area, start, firstSpace)) return firstSpace;
    // A word wider than a line is cut at its last fitting character (never
    // inside a UTF-8 sequence).
    end = start + 1;
    while (end < length && !TooWide(area + start, end + 1 - start)) end++;
    if (meas->utf8)
        while (end > start + 1 && end < length && IsUtf8Continuation(area[end])) end--;
    return end;
}

// Whether area[start .. end) is too wide. Measuring by words, a source line's
// runs are measured once (ArabicRunWidths) and a span between two run
// boundaries is the difference of their running widths: the same sum the
// word measure makes, without making it again for every candidate.
bool Loader::SpanTooWide(const char* area, int start, int end) {
    // A display line is stored in at most kMaxLineChars bytes.
    if (meas->utf8 && end - start > kMaxLineChars) return true;
    if ((end - start) * meas->xWidth <= kLineWidth) return false;
    if (byWords && widthAt[start] >= 0 && widthAt[end] >= 0) return widthAt[end] - widthAt[start] > kLineWidth;
    return TooWide(area + start, end - start);
}

// The running width of an Arabic source line at each boundary between its
// runs of letters and runs of spaces; -1 inside a run.
void Loader::ArabicRunWidths(const char* area, int length) {
    for (int i = 0; i <= length; i++) widthAt[i] = -1;
    int width = 0;
    widthAt[0] = 0;
    for (int i = 0; i < length;) {
        int end = WordWidthCache::EndOfRun(area, i, length);
        width += meas->words->Width(area + i, end - i);
        widthAt[end] = width;
        i = end;
    }
}

// One Arabic source line (one verse) as display lines in reading order: the
// first line holds its first words, the last line ends with its label. In
// double mode the label keeps the slots together.
void Loader::LayOutArabicLine(const char* area, int length) {
    Slot& sl = slot[cur];
    n = 0;
    VerseMarkEnd[li] = 0;   // the label's column is set on the line that holds it
    int label = ArabicLabelStart(area, length);
    int number = label >= 0 ? VerseNumberOfLabel(area + label, length - label, true) : -1;
    if (dbl && number >= 0) {
        bool mustEnd = cur == 0 ? limit > 0 && number > limit : slot[0].verse > 0 && slot[0].verse < number;
        if (mustEnd && pageLines > 0) {
            // The whole source line goes to this slot's next page.
            TextSeek(sl.in, sl.lineStart);
            pageDone = true;
            return;
        }
    }

    // A copy: storing the lines may look ahead and break further lines.
    const std::vector<int> ends = ArabicLineEnds(area, length, label);
    int start = 0;
    for (size_t next = 0; next < ends.size() && !stopped; next++) {
        while (start < length && area[start] == ' ') start++;
        int end = ends[next];
        const char* line = area + start;
        int lineLength = end - start;
        while (lineLength > 0 && line[lineLength - 1] == ' ') lineLength--;
        start = end;

        if (dbl && pageDone) {
            if (sl.overflowCount < kOverflowLines) {
                int keep = lineLength > kMaxLineChars ? kMaxLineChars : lineLength;
                memcpy(sl.overflow[sl.overflowCount], line, keep);
                sl.overflow[sl.overflowCount++][keep] = 0;
            }
            continue;
        }
        int index = li;
        if (!StoreText(line, lineLength)) return;
        VerseMarkEnd[index] = (unsigned char)ArabicLabelColumn(LineStore[index]);
        CountLine();
        if (!dbl && pageDone) ClosePage();
    }
    if (dbl && number >= 0) sl.verse = number;
}

// Simulates one page of slot 2 from where it stands and returns the last verse
// that page can take; slot 1 then stops before any later verse.
int Loader::LookAheadVerse() {
    Slot& sl = slot[1];
    if (sl.kind == kScriptArabic) return LookAheadArabicVerse();
    Use(1);
    long saved = TextTell(sl.in);
    int verse = sl.verse, result = -1, count = 0, reserve = 0;
    char line[kBufferSize];
    int m = 0, c;

    // A chapter heading at the top of the page is skipped, keeping its reserve.
    if (PeekChapterMark(sl)) {
        while ((c = TextGet(sl.in)) != sl.mark) {}
        reserve = meas->R0 > 0 ? meas->R0 : 0;
        int headingLine = 0, length = 0;
        while ((c = TextGet(sl.in)) != kEndOfText) {
            if (c == '[' && IsDigit(TextPeek(sl.in))) { TextUnget(sl.in); break; }
            if (c == '\n') {
                if (headingLine == 1 && length >= 61) reserve++;
                headingLine++;
                length = 0;
            } else {
                length++;
            }
        }
    }
    int capacity = meas->L - reserve;

    while (result < 0) {
        c = TextGet(sl.in);
        if (c == kEndOfText) { result = verse; break; }
        if (c == '-') continue;
        if (c == sl.mark) {
            if (m > 0) count++;
            if (count >= 1) { result = verse; break; }
            continue;
        }
        if (c == '[' && IsDigit(TextPeek(sl.in))) {
            if (m > 0) count++;
            m = 0;
            if (count > capacity) { result = verse; break; }
            line[m++] = '[';
            while ((c = TextGet(sl.in)) != kEndOfText && c != '\n' && m < kBufferRestart) {
                line[m++] = (char)c;
                if (c == ']') break;
            }
            int next = VerseNumberOfLabel(line, m, false);
            if (count >= capacity) { result = next < 2 ? next : next - 1; break; }
            verse = next;
            continue;
        }
        if ((c == ' ' || c == '\n') && m == 0) continue;
        if (c == '\n') c = ' ';
        if (c == ' ' && line[m - 1] == ' ') continue;
        if (m >= kBufferRestart) m = 0;
        line[m] = (char)c;
        if (TooWide(line, m + 1)) {
            int storedLength, carryStart;
            if (c == ' ') {
                carryStart = m + 1;
            } else {
                FindPlainBreak(line, m + 1, &storedLength, &carryStart);
            }
            count++;
            if (count > capacity) { result = verse; break; }
            int rest = 0;
            for (int i = carryStart; i <= m; i++) line[rest++] = line[i];
            m = rest;
            continue;
        }
        m++;
    }
    TextSeek(sl.in, saved);
    Use(cur);
    return result;
}

// Where each display line of an Arabic source line ends: broken here, or
// taken from the look-ahead that broke the same line in the same measure.
const std::vector<int>& Loader::ArabicLineEnds(const char* area, int length, int label) {
    for (const BrokenLine& b : broken)
        if (b.measure == meas && (int)b.text.size() == length && memcmp(b.text.data(), area, length) == 0)
            return b.ends;
    BrokenLine& b = broken[nextBroken];
    nextBroken = (nextBroken + 1) % kBrokenLines;
    b.measure = meas;
    b.text.assign(area, length);
    b.ends.clear();
    if (byWords) ArabicRunWidths(area, length);
    for (int start = 0;;) {
        while (start < length && area[start] == ' ') start++;
        if (start >= length) break;
        start = ArabicLineEnd(area, start, length, label);
        b.ends.push_back(start);
    }
    return b.ends;
}

// The same for an Arabic slot 2, whose verses are laid out a source line at
// a time: the last verse whose lines all fit its next page. Without it, a
// page of Arabic longer than the translation beside it would fall behind.
int Loader::LookAheadArabicVerse() {
    Slot& sl = slot[1];
    Use(1);
    long saved = TextTell(sl.in);
    int verse = sl.verse, result = -1, count = 0, reserve = 0;
    static char area[kArabicLineArea + 1];
    int c;
    // A chapter heading at the top of the page (the title and one line) is
    // skipped, keeping its reserve.
    if (PeekChapterMark(sl)) {
        while ((c = TextGet(sl.in)) != sl.mark && c != kEndOfText) {}
        reserve = meas->R0 > 0 ? meas->R0 : 0;
        for (int headingLines = 0; headingLines < 2 && c != kEndOfText;)
            if ((c = TextGet(sl.in)) == '\n') headingLines++;
    }
    int capacity = meas->L - reserve;
    while (result < 0) {
        if (PeekChapterMark(sl)) { result = verse; break; }
        int length = 0;
        while ((c = TextGet(sl.in)) != kEndOfText && c != '\n')
            if (length < kArabicLineArea && c != '-') area[length++] = (char)c;
        if (length == 0) {
            if (c == kEndOfText) result = verse;
            continue;
        }
        int label = ArabicLabelStart(area, length);
        int number = label >= 0 ? VerseNumberOfLabel(area + label, length - label, true) : -1;
        count += (int)ArabicLineEnds(area, length, label).size();
        if (count > capacity) { result = verse; break; }
        if (number >= 0) verse = number;
    }
    TextSeek(sl.in, saved);
    Use(cur);
    return result;
}

// Line metrics of each slot's text font.
void Loader::SetUpMeasures() {
    BookSurface* second = dbl ? s.Slot2Surface() : 0;
    if (second && !words2) words2 = new WordWidthCache(*second);
    measure[0].surface = &s;
    measure[0].words = &words1;
    measure[1].surface = second ? second : &s;
    measure[1].words = second ? words2 : &words1;
    // A slot in UTF-8 holds the exact Arabic text, which only shaping measures.
    BookSurface* shaped = s.ShapedSurface();
    for (int i = 0; i < 2; i++) {
        measure[i].utf8 = slot[i].in && slot[i].in->utf8;
        if (!measure[i].utf8 || !shaped) continue;
        if (!shapedWords) shapedWords = new WordWidthCache(*shaped);
        measure[i].surface = shaped;
        measure[i].words = shapedWords;
    }
    for (Measure& me : measure) {
        int h = me.surface->CharHeight();
        if (h < 1) h = 1;
        int H;
        if (h < 9) {
            me.L = 460 / h - 6;
            H = 412 / h - 5;
        } else {
            me.L = 460 / h - 1;
            H = 412 / h;
        }
        me.R0 = me.L - H;
        me.xWidth = me.surface->TextWidth("X", 1);
        if (me.xWidth < 1) me.xWidth = 1;
        // No width of one character bounds a shaped byte's: every span is measured.
        if (me.utf8) me.xWidth = kLineWidth + 1;
    }
    Use(0);
    R = meas->R0 > 0 ? meas->R0 : 0;
}

void Loader::Finish() {
    for (Slot& sl : slot) {
        TextStreamClose(sl.in);
        sl.in = 0;
    }
    // The file's last line feed has become a trailing space in the buffer.
    if (n > 0 && buf[n - 1] == ' ') n--;
    if (n > 0 && StoreText(buf, n)) CountLine();
    n = 0;
    if (PageCount < kMaxPages - 1 && pageLines > 0) {
        PageStart[PageCount] = li;
        PageCount++;
    }
    PageStart[PageCount] = li;
    LineCount = li;
    for (int p = PageCount; p <= kMaxPages; p++)
        if (PageStart[p] == 0) PageStart[p] = li;
    PageCount = (PageCount / 2) * 2 + 2;
    if (PageCount > kMaxPages) PageCount = kMaxPages;
}

int Loader::Run() {
    memset(slot, 0, sizeof slot);
    slot[0].in = TextOpen(TranslationSlots[0].File, TranslationSlots[0].Language);
    if (!slot[0].in) return kLoadSlot1Failed;
    if (DoubleMode) {
        slot[1].in = TextOpen(TranslationSlots[1].File, TranslationSlots[1].Language);
        if (!slot[1].in) DoubleMode = 0;
    }
    dbl = DoubleMode != 0;

    char caption[2 * kLanguageField + 40];
    if (dbl)
        snprintf(caption, sizeof caption, "LOADING  LANGUAGE : %s & %s", TranslationSlots[1].Language,
                 TranslationSlots[0].Language);
    else
        snprintf(caption, sizeof caption, "LOADING  LANGUAGE : %s", TranslationSlots[0].Language);
    s.DrawProgressCaption(caption);

    for (int i = 0; i < kMaxLines; i++) LineTag[i] = kLineOrdinary;
    memset(LinePage, 0, kMaxLines * sizeof(int));
    memset(PageStart, 0, (kMaxPages + 1) * sizeof(int));
    memset(VerseMarkEnd, 0, kMaxLines);
    memset(LineMarks, 0, kMaxLines);
    memset(ChapterStartLine, 0, sizeof ChapterStartLine);
    if (!firstLoadSinceStart) CurrentPage = PreviousPage = 0;
    PageStart[0] = 1;
    PageCount = 1;
    LineTag[0] = 0;
    LineTag[1] = kLineSubtitle;

    SlotUtf8[0] = SlotUtf8[1] = 0;
    for (int i = 0; i < (dbl ? 2 : 1); i++) {
        SlotUtf8[i] = slot[i].in->utf8;
        ScriptKind[i] = ScriptKindOfLanguage(TranslationSlots[i].Language);
        slot[i].kind = ScriptKind[i];
        slot[i].mark = ChapterMarkOfScript(ScriptKind[i]);
    }

    SetUpMeasures();
    if (byWords) ProveAddingForPlainSlots();
    Introduction();
    MainPhase();
    Finish();
    s.Finish();

    for (int i = 0; i < (dbl ? 2 : 1); i++) RemoveExpandedText(TranslationSlots[i].File);
    return kLoadDone;
}

}  // namespace

int LoadBook(BookSurface& surface, MeasureMode mode) {
    if (BookLoading) return kLoadRunning;
    BookLoading = 1;
    if (!AllocateBookText()) return kLoadSlot1Failed;
    Loader* loader = new Loader(surface, mode);
    int result = loader->Run();
    delete loader;
    if (result == kLoadDone) {
        BookLoading = 0;
        firstLoadSinceStart = 0;
    }
    return result;
}
