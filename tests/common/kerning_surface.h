// A measure that adds nothing up the simple way: characters have their own
// widths, some letter pairs kern, and a run of letters from the upper half
// of the code page "joins", each joined letter narrower than alone, as
// Arabic letters are. Nothing kerns or joins across a space. Laying a book
// out word by word must give exactly what this measure gives for whole lines.
#pragma once
#include "book_surface.h"

class KerningSurface : public BookSurface {
public:
    int CharHeight() override { return 19; }
    int TextWidth(const char* text, int length) override {
        calls++;
        int width = 0;
        for (int i = 0; i < length; i++) {
            unsigned char c = (unsigned char)text[i], previous = i > 0 ? (unsigned char)text[i - 1] : ' ';
            width += 5 + c % 5;
            if (c >= 0x80 && previous >= 0x80) width -= 3;               // joined to the letter before
            if ((previous == 'A' && c == 'V') || (previous == 'T' && c == 'o')) width -= 2;   // kerning pairs
            if (previous == 'f' && c == 'f') width += 1;
        }
        return width;
    }
    void DrawProgressCaption(const char*) override {}
    void DrawProgressBlock(int) override {}
    long calls = 0;
};
