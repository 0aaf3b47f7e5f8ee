// The loader's surface on a real device context: measures with the text font
// selected into it and draws the loading progress there.
#pragma once
#include <windows.h>

#include "book_surface.h"
#include "shaped_book_surface.h"

class GdiBookSurface : public BookSurface {
public:
    // textFont is selected for the load; the previous font comes back in
    // Finish. The progress goes to progressDc when one is given (the text is
    // then measured on dc, typically a memory context, which is much faster
    // than measuring on a window).
    // slot2Font: slot 2's text font when it is not textFont; its lines are
    // then measured on a memory context of their own.
    // shaper: measures a slot in UTF-8 (the exact Arabic text), if given.
    GdiBookSurface(HDC dc, HFONT textFont, HDC progressDc = 0, HFONT slot2Font = 0, const TextShaper* shaper = 0);
    ~GdiBookSurface();
    int CharHeight() override;
    int TextWidth(const char* text, int length) override;
    void DrawProgressCaption(const char* caption) override;
    void DrawProgressBlock(int x) override;
    void Finish() override;
    BookSurface* Slot2Surface() override { return slot2_; }
    BookSurface* ShapedSurface() override { return shaped_; }

private:
    HDC dc_;
    HDC progressDc_;
    HFONT previousFont_;
    HFONT loadingFont_;
    bool finished_;
    HDC slot2Dc_;
    GdiBookSurface* slot2_;
    ShapedBookSurface* shaped_;
};

// The text font of the shipped settings (default font, small, bold) for a
// character set: a script character set widens it as the font rules say.
HFONT CreateShippedTextFont(int charset);

// The text fonts of the two slots for two languages with the shipped
// settings, made as the reader makes them.
void CreateShippedSlotFonts(const char* language1, const char* language2, HFONT fonts[2]);
