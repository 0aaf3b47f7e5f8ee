// The loader's surface on a real device context: measures with the text font
// selected into it and draws the loading progress there.
#pragma once
#include <windows.h>

#include "book_surface.h"

class GdiBookSurface : public BookSurface {
public:
    // textFont is selected for the load; the previous font comes back in Finish.
    GdiBookSurface(HDC dc, HFONT textFont);
    ~GdiBookSurface();
    int CharHeight() override;
    int TextWidth(const char* text, int length) override;
    void DrawProgressCaption(const char* caption) override;
    void DrawProgressBlock(int x) override;
    void Finish() override;

private:
    HDC dc_;
    HFONT previousFont_;
    HFONT loadingFont_;
    bool finished_;
};

// The text font of the shipped settings (default font, small, bold) for a
// character set: a script character set widens it as the font rules say.
HFONT CreateShippedTextFont(int charset);
