// Under Windows the books are measured with the real text fonts on memory
// device contexts, as the reader does at start-up.
#include "test_surface.h"

#include <string>

#include "gdi_book_surface.h"
#include "text_font_rules.h"
#include "text_shaper.h"

namespace {

struct DeviceAndFonts {
    explicit DeviceAndFonts(int charset) : dc(CreateCompatibleDC(0)), fonts{CreateShippedTextFont(charset), 0} {}
    // A single slot has no second language: the fonts are made as for "".
    DeviceAndFonts(const char* language1, const char* language2) : dc(CreateCompatibleDC(0)) {
        CreateShippedSlotFonts(language1, language2 ? language2 : "", fonts);
    }
    ~DeviceAndFonts() {
        DeleteDC(dc);
        for (HFONT font : fonts)
            if (font) DeleteObject(font);
    }
    HDC dc;
    HFONT fonts[2];
};

// The exact Arabic is measured by shaping in the shipped font, at the size
// beside the shipped text font, as the reader measures it.
const TextShaper* ShippedShaper() {
    static TextShaper shaper;
    static bool opened = false;
    if (!opened) {
        opened = true;
        std::string font = std::string(VELLORA_QTEXT_DIR) + "\\..\\fonts\\AmiriQuran.ttf";
        if (!shaper.Open(font.c_str())) return nullptr;
        const int kShippedArabicTextHeight = 20;
        shaper.SetEmPixels(ShapedEmPixels(kShippedArabicTextHeight));
    }
    return shaper.IsOpen() ? &shaper : nullptr;
}

class FontSurface : private DeviceAndFonts, public GdiBookSurface {
public:
    explicit FontSurface(int charset) : DeviceAndFonts(charset), GdiBookSurface(dc, fonts[0], 0, 0, ShippedShaper()) {}
    FontSurface(const char* language1, const char* language2)
        : DeviceAndFonts(language1, language2), GdiBookSurface(dc, fonts[0], 0, fonts[1], ShippedShaper()) {}
    ~FontSurface() { Finish(); }
};

}  // namespace

std::unique_ptr<BookSurface> MakeTestSurface(int charset) { return std::make_unique<FontSurface>(charset); }

std::unique_ptr<BookSurface> MakeSlotTestSurface(const char* language1, const char* language2) {
    return std::make_unique<FontSurface>(language1, language2);
}

// Every surface here shapes the exact Arabic as the reader does.
std::unique_ptr<BookSurface> MakeExactTextTestSurface(const char* language1, const char* language2) {
    return std::make_unique<FontSurface>(language1, language2);
}
