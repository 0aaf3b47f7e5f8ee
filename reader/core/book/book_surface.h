// What the paginator needs from the device it lays the text out on: the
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
