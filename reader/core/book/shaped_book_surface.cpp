#include "shaped_book_surface.h"

#include "text_shaper.h"
#include "word_width_cache.h"

namespace {
const int kLineHeightTenthsOfEm = 16;
}

int ShapedLineHeight(const TextShaper& shaper) { return (shaper.EmPixels() * kLineHeightTenthsOfEm + 5) / 10; }

int ShapedBookSurface::CharHeight() { return ShapedLineHeight(shaper_); }

int ShapedSpanWidth(const TextShaper& shaper, const char* text, int length) {
    int width = 0;
    for (int start = 0; start < length;) {
        int end = WordWidthCache::EndOfRun(text, start, length);
        width += shaper.Width(text + start, end - start);
        start = end;
    }
    return width;
}

int ShapedBookSurface::TextWidth(const char* text, int length) { return ShapedSpanWidth(shaper_, text, length); }
