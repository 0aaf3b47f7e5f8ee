// The width of a line in the text font, put together from the widths of its
// words. The layout measures the same words over and over (every character
// appended to a line past the shortcut asks for the width of the whole line);
// asking the device once per distinct word and adding is what makes a load
// about as fast as reading the files.
//
// Adding words is exact for text drawn with the platform's text output:
// glyphs are placed by their advance widths and nothing joins or kerns across
// a space, so the extent of "a b" is the extent of "a", of " " and of "b".
// A word is measured whole (Arabic letters change shape by their neighbours),
// unless every pair of neighbouring characters in it has been shown to add up
// on this device (ProveAdding).
#pragma once

class BookSurface;

class WordWidthCache {
public:
    explicit WordWidthCache(BookSurface& surface);
    WordWidthCache(const WordWidthCache&) = delete;
    WordWidthCache& operator=(const WordWidthCache&) = delete;

    // Pixel width of text[0 .. length).
    int Width(const char* text, int length);

    // Where the device adds widths up, adding is exact and far cheaper than
    // looking words up. Given the pairs of characters that stand side by side
    // in a text (pairs[a * 256 + b] set), measures each character alone and
    // each such pair; a pair that measures as the sum of its two characters
    // (nothing kerns, joins or forms a ligature between them) is proved. A
    // text whose every neighbouring pair is proved is then measured by
    // adding; any other text keeps the word-by-word measure. Returns the
    // number of pairs proved.
    int ProveAdding(const unsigned char* pairs);

    // The end of the run of spaces, or of other characters, that begins at
    // text[start]: the unit that is measured whole.
    static int EndOfRun(const char* text, int start, int length) {
        bool spaces = text[start] == ' ';
        int end = start + 1;
        while (end < length && (text[end] == ' ') == spaces) end++;
        return end;
    }

    // How many widths were asked of the surface so far.
    long SurfaceCalls() const { return surfaceCalls_; }

    enum { kInlineKey = 9, kRecentSlots = 16384 };

private:
    // 16 bytes, so that a lookup touches one cache line.
    struct Entry {
        unsigned hash;
        short width;
        unsigned char length;   // 0 = empty
        char key[kInlineKey];   // the word, or the arena offset of a longer one
    };
    enum { kSpaceRuns = 8 };
    int RunWidth(const char* run, int length);
    int Measure(const char* run, int length);
    void Clear();

    BookSurface& surface_;
    Entry* entries_;
    Entry* recent_;   // kRecentSlots entries
    char* arena_;
    int arenaUsed_;
    int entryCount_;
    long surfaceCalls_;
    int spaceRunWidth_[kSpaceRuns];   // widths of 1 .. 7 spaces; -1 = not measured yet
    int advance_[256];                // width of a character alone; -1 = not measured
    unsigned char proved_[256 * 256 / 8];   // bit a * 256 + b: the pair a, b adds up

    // The line asked for last, and the width of its part up to the last word
    // boundary: the next call usually asks for the same line one character longer.
    char lastText_[256];
    int lastBoundary_;
    int lastBoundaryWidth_;
};
