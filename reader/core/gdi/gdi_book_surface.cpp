#include "gdi_book_surface.h"

#include <string.h>

#include "slot_fonts.h"
#include "text_font_rules.h"

namespace {
const COLORREF kProgressColour = RGB(0, 192, 255);
const int kCaptionX = 200, kCaptionY = 529;
const int kBlockTop = 557, kBlockBottom = 579, kBlockWidth = 3;
}  // namespace

GdiBookSurface::GdiBookSurface(HDC dc, HFONT textFont, HDC progressDc, HFONT slot2Font, const TextShaper* shaper)
    : dc_(dc), progressDc_(progressDc ? progressDc : dc), previousFont_((HFONT)SelectObject(dc, textFont)),
      loadingFont_(0), finished_(false), slot2Dc_(0), slot2_(0), shaped_(shaper ? new ShapedBookSurface(*shaper, *this) : 0) {
    if (slot2Font && slot2Font != textFont) {
        slot2Dc_ = CreateCompatibleDC(dc);
        slot2_ = new GdiBookSurface(slot2Dc_, slot2Font);
    }
}

GdiBookSurface::~GdiBookSurface() { Finish(); }

int GdiBookSurface::CharHeight() {
    TEXTMETRICA metrics;
    return GetTextMetricsA(dc_, &metrics) ? metrics.tmHeight : 0;
}

int GdiBookSurface::TextWidth(const char* text, int length) {
    SIZE size;
    return GetTextExtentPoint32A(dc_, text, length, &size) ? size.cx : 0;
}

void GdiBookSurface::DrawProgressCaption(const char* caption) {
    if (!loadingFont_) {
        LOGFONTA font = PageLogFont(18, 7, FW_BOLD, 0, DEFAULT_CHARSET, 0, VARIABLE_PITCH | FF_SWISS);
        loadingFont_ = CreateFontIndirectA(&font);
    }
    HFONT oldFont = (HFONT)SelectObject(progressDc_, loadingFont_);
    int oldMode = SetBkMode(progressDc_, TRANSPARENT);
    COLORREF oldColour = SetTextColor(progressDc_, kProgressColour);
    TextOutA(progressDc_, kCaptionX, kCaptionY, caption, lstrlenA(caption));
    SetTextColor(progressDc_, oldColour);
    SetBkMode(progressDc_, oldMode);
    SelectObject(progressDc_, oldFont);
}

void GdiBookSurface::DrawProgressBlock(int x) {
    RECT block = {x, kBlockTop, x + kBlockWidth, kBlockBottom};
    HBRUSH brush = CreateSolidBrush(kProgressColour);
    FillRect(progressDc_, &block, brush);
    DeleteObject(brush);
}

void GdiBookSurface::Finish() {
    if (finished_) return;
    finished_ = true;
    SelectObject(dc_, previousFont_);
    if (loadingFont_) DeleteObject(loadingFont_);
    if (slot2_) {
        delete slot2_;
        DeleteDC(slot2Dc_);
        slot2_ = 0;
    }
    delete shaped_;
    shaped_ = 0;
}

HFONT CreateShippedTextFont(int charset) {
    // The shipped settings: default font, bold, automatic script, small.
    TextFontInputs in = {charset == kArabicCharset ? "ARABIC" : "ENGLISH", "", 0, 1, 1, 1, 1, "", 0};
    LOGFONTA none;
    memset(&none, 0, sizeof none);
    LOGFONTA font = TextFontLogFont(ChooseTextFont(in), none);
    return CreateFontIndirectA(&font);
}

void CreateShippedSlotFonts(const char* language1, const char* language2, HFONT fonts[2]) {
    TextFontInputs in = {language1, language2, 1, 1, 1, 1, 1, "", 0};
    TextFontSpec spec = ChooseTextFont(in);
    LOGFONTA none;
    memset(&none, 0, sizeof none);
    LOGFONTA shared = TextFontLogFont(spec, none);
    for (int s = 0; s < 2; s++) fonts[s] = CreateFontInCharset(shared, spec.slotCharset[s]);
}
