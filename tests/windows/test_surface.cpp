// Under Windows the books are measured with the real text font on a memory
// device context, as the reader does at start-up.
#include "test_surface.h"

#include "gdi_book_surface.h"

namespace {

struct DeviceAndFont {
    explicit DeviceAndFont(int charset) : dc(CreateCompatibleDC(0)), font(CreateShippedTextFont(charset)) {}
    ~DeviceAndFont() {
        DeleteDC(dc);
        DeleteObject(font);
    }
    HDC dc;
    HFONT font;
};

class FontSurface : private DeviceAndFont, public GdiBookSurface {
public:
    explicit FontSurface(int charset) : DeviceAndFont(charset), GdiBookSurface(dc, font) {}
    ~FontSurface() { Finish(); }
};

}  // namespace

std::unique_ptr<BookSurface> MakeTestSurface(int charset) { return std::make_unique<FontSurface>(charset); }
