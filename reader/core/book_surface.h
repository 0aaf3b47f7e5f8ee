// What the book loader needs from the device it lays the text out on: the
// text font's measures and a place to draw its progress. The reader passes a
// device context with the real text font; tests pass a fixed measure.
#pragma once

class BookSurface {
public:
    virtual ~BookSurface() {}
    virtual int CharHeight() = 0;                             // text font height
    virtual int TextWidth(const char* text, int length) = 0;  // pixels
    virtual void DrawProgressCaption(const char* caption) = 0;
    virtual void DrawProgressBlock(int x) = 0;                // one chapter of slot 1
    virtual void Finish() {}                                  // give the device back
    // Where slot 2's lines are measured when its text font is not slot 1's
    // (another script); 0 = here.
    virtual BookSurface* Slot2Surface() { return 0; }
    // Where the lines of a UTF-8 slot (the exact Arabic text) are measured:
    // by the text shaper, as the page draws them; 0 = here.
    virtual BookSurface* ShapedSurface() { return 0; }
};

// How the loader asks for line widths: put together from the widths of
// whole words (the reader's way), or the surface asked for every whole line
// (the reference the word measure is checked against).
enum MeasureMode { kMeasureByWords, kMeasureWholeLines };

// Loads TranslationSlots into the tables. 1 = loaded, 0 = a load is already
// running, -10 = slot 1 cannot be opened.
int LoadBook(BookSurface& surface, MeasureMode mode = kMeasureByWords);

enum { kLoadRunning = 0, kLoadDone = 1, kLoadSlot1Failed = -10 };

// verse * 65536 + chapter of the first label of the open spread, or 0.
int GetReadingPosition(void);
// Even page P >= 2 of the spread with the first label of chapter at or after
// verse (or of a later chapter), or 0.
int FindReadingPosition(int chapter, int verse);
