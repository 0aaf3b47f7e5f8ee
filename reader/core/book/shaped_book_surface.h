// Where the loader measures a slot whose text is shaped (the exact Arabic in
// UTF-8): its runs' widths come from the text shaper, its line height from
// the font's extents; the progress still goes to the surface the load draws on.
#pragma once
#include "book_surface.h"

class TextShaper;

class ShapedBookSurface : public BookSurface {
public:
    ShapedBookSurface(const TextShaper& shaper, BookSurface& progress) : shaper_(shaper), progress_(progress) {}
    int CharHeight() override;
    int TextWidth(const char* text, int length) override;
    void DrawProgressCaption(const char* caption) override { progress_.DrawProgressCaption(caption); }
    void DrawProgressBlock(int x) override { progress_.DrawProgressBlock(x); }

private:
    const TextShaper& shaper_;
    BookSurface& progress_;
};

// The distance from one shaped line's baseline to the next. The font's own
// ascent and descent (2.45 em in Amiri Quran) leave room for marks stacked
// higher than the text ever stacks them; 1.6 em keeps the marks of
// neighbouring lines apart and the page a page of the Mushaf.
int ShapedLineHeight(const TextShaper& shaper);

// The width of a span of a line: its runs of letters and of spaces shaped
// each alone and added, as the page draws them.
int ShapedSpanWidth(const TextShaper& shaper, const char* text, int length);
