// Under Windows the books are measured with the real text fonts on memory
// device contexts, as the reader does at start-up.
#include "test_surface.h"

#include "gdi_book_surface.h"
#include "text_shaper.h"

namespace {

struct DeviceAndFonts {
    explicit DeviceAndFonts(int charset) : dc(CreateCompatibleDC(0)), fonts{CreateShippedTextFont(charset), 0} {}
    DeviceAndFonts(const char* language1, const char* language2) : dc(CreateCompatibleDC(0)) {
        CreateShippedSlotFonts(language1, language2, fonts);
    }
    ~DeviceAndFonts() {
        DeleteDC(dc);
        for (HFONT font : fonts)
            if (font) DeleteObject(font);
    }
    HDC dc;
    HFONT fonts[2];
};

class FontSurface : private DeviceAndFonts, public GdiBookSurface {
public:
    explicit FontSurface(int charset) : DeviceAndFonts(charset), GdiBookSurface(dc, fonts[0]) {}
    FontSurface(const char* language1, const char* language2, const TextShaper* shaper = 0)
        : DeviceAndFonts(language1, language2), GdiBookSurface(dc, fonts[0], 0, fonts[1], shaper) {}
    ~FontSurface() { Finish(); }
};

// The shipped Quran font beside the generated translations, at the shipped
// settings' size; opened once for the run.
const int kShippedEmPixels = 24;
const TextShaper* QuranShaper() {
    static TextShaper shaper;
    static bool opened = shaper.Open(VELLORA_QTEXT_DIR "\\..\\fonts\\AmiriQuran.ttf");
    if (opened) shaper.SetEmPixels(kShippedEmPixels);
    return opened ? &shaper : 0;
}

}  // namespace

std::unique_ptr<BookSurface> MakeTestSurface(int charset) { return std::make_unique<FontSurface>(charset); }

std::unique_ptr<BookSurface> MakeSlotTestSurface(const char* language1, const char* language2) {
    return std::make_unique<FontSurface>(language1, language2);
}

std::unique_ptr<BookSurface> MakeExactTextTestSurface(const char* language1, const char* language2) {
    return std::make_unique<FontSurface>(language1, language2, QuranShaper());
}
