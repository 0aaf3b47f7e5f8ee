// pictora.dll loaded as a stranger would: its export table, and each export
// on small pictures, palettes and a memory device context.
#include <gtest/gtest.h>

#include <vector>

#include "pictora.h"
#include "test_picture.h"

namespace {

using Picture = TestPicture<BITMAPINFOHEADER>;

HMODULE Library() {
    static HMODULE library = LoadLibraryA(PICTORA_DLL_PATH);
    return library;
}

// An export, typed as pictora.h declares it.
template <class Function>
Function* Export(Function*, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(Library(), name)));
}
#define PICTORA(name) Export(&::name, #name)

const char* const kExports[] = {"CreateBIPalette", "GrayScale",  "CrnoBijelo",    "CrnoBijeloBit",
                                "CreatePaletteBlackWhite", "BrziTavor", "BrziTavorLine", "obrniImage",
                                "NightShade"};

TEST(PictoraDll, ExportsTheNineOperations) {
    ASSERT_NE(Library(), nullptr) << "cannot load " << PICTORA_DLL_PATH;
    for (const char* name : kExports) EXPECT_NE(GetProcAddress(Library(), name), nullptr) << name;
    for (const char* name : {"obrniSliku", "GrayScale@8", "_GrayScale", "BuildPalette"})
        EXPECT_EQ(GetProcAddress(Library(), name), nullptr) << name;
}

std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
    WORD count = 0;
    EXPECT_EQ(GetObjectA(palette, sizeof count, &count), (int)sizeof count);
    std::vector<PALETTEENTRY> entries(count);
    EXPECT_EQ(GetPaletteEntries(palette, 0, count, entries.data()), count);
    return entries;
}

void ExpectEntry(const PALETTEENTRY& entry, BYTE red, BYTE green, BYTE blue, BYTE flags) {
    EXPECT_EQ(entry.peRed, red);
    EXPECT_EQ(entry.peGreen, green);
    EXPECT_EQ(entry.peBlue, blue);
    EXPECT_EQ(entry.peFlags, flags);
}

TEST(PictoraDll, CreateBIPalette) {
    auto createBIPalette = PICTORA(CreateBIPalette);
    ASSERT_NE(createBIPalette, nullptr);
    Picture white(5, 3);
    white.Fill(Rgb{255, 255, 255});

    HPALETTE popular = createBIPalette(white.header(), white.bits.data(), 0);
    ASSERT_NE(popular, nullptr);
    std::vector<PALETTEENTRY> entries = Entries(popular);
    ASSERT_EQ(entries.size(), 256u);
    ExpectEntry(entries[0], 248, 252, 248, 0);
    ExpectEntry(entries[1], 0, 0, 0, 0);   // empty bins follow, lowest key first
    DeleteObject(popular);

    HPALETTE cube = createBIPalette(white.header(), white.bits.data(), 'd');
    ASSERT_NE(cube, nullptr);
    entries = Entries(cube);
    ASSERT_EQ(entries.size(), 256u);
    ExpectEntry(entries[9], 32, 32, 0, 0);
    ExpectEntry(entries[255], 224, 224, 192, 0);
    DeleteObject(cube);

    Picture indexed(4, 4, 8);
    indexed.header()->biClrUsed = 3;
    indexed.PutTableWords({0x00102030, 0x00405060, 0x00FFFFFF});
    HPALETTE table = createBIPalette(indexed.header(), indexed.bits.data(), 0);
    ASSERT_NE(table, nullptr);
    entries = Entries(table);
    ASSERT_EQ(entries.size(), 3u);
    ExpectEntry(entries[1], 0x40, 0x50, 0x60, 0);
    DeleteObject(table);

    indexed.header()->biClrUsed = 0;
    EXPECT_EQ(createBIPalette(indexed.header(), indexed.bits.data(), 0), nullptr);
    EXPECT_EQ(createBIPalette(nullptr, white.bits.data(), 0), nullptr);
}

TEST(PictoraDll, CreatePaletteBlackWhite) {
    auto createPaletteBlackWhite = PICTORA(CreatePaletteBlackWhite);
    ASSERT_NE(createPaletteBlackWhite, nullptr);
    HPALETTE palette = createPaletteBlackWhite();
    ASSERT_NE(palette, nullptr);
    std::vector<PALETTEENTRY> entries = Entries(palette);
    ASSERT_EQ(entries.size(), 2u);
    ExpectEntry(entries[0], 0, 0, 0, PC_NOCOLLAPSE);
    ExpectEntry(entries[1], 255, 255, 255, PC_NOCOLLAPSE);
    DeleteObject(palette);
}

TEST(PictoraDll, GrayScaleAndCrnoBijeloInPlace) {
    auto grayScale = PICTORA(GrayScale);
    auto crnoBijelo = PICTORA(CrnoBijelo);
    ASSERT_NE(grayScale, nullptr);
    ASSERT_NE(crnoBijelo, nullptr);
    Picture picture(3, 1);
    picture.Set(0, 0, Rgb{10, 200, 30});
    picture.Set(1, 0, Rgb{200, 200, 200});
    picture.Set(2, 0, Rgb{5, 5, 5});
    grayScale(picture.header(), picture.bits.data());
    EXPECT_EQ(picture.Get(0, 0), (Rgb{192, 192, 192}));
    EXPECT_EQ(picture.Get(1, 0), (Rgb{184, 184, 184}));
    EXPECT_EQ(picture.Get(2, 0), (Rgb{0, 0, 0}));

    picture.Set(0, 0, Rgb{83, 83, 84});
    picture.Set(1, 0, Rgb{84, 83, 84});
    crnoBijelo(picture.header(), picture.bits.data());
    EXPECT_EQ(picture.Get(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.Get(1, 0), (Rgb{255, 255, 255}));
}

TEST(PictoraDll, NightShadeInPlace) {
    auto nightShade = PICTORA(NightShade);
    ASSERT_NE(nightShade, nullptr);
    Picture picture(3, 1);
    picture.Set(0, 0, Rgb{255, 255, 255});
    picture.Set(1, 0, Rgb{0, 0, 0});
    picture.Set(2, 0, Rgb{240, 230, 200});
    nightShade(picture.header(), picture.bits.data());
    EXPECT_EQ(picture.Get(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.Get(1, 0), (Rgb{96, 96, 96}));
    EXPECT_EQ(picture.Get(2, 0), (Rgb{20, 10, 0}));
}

// A block from VirtualAlloc, committed read/write, that VirtualFree releases.
void ExpectAndReleasePages(void* block) {
    MEMORY_BASIC_INFORMATION info;
    ASSERT_EQ(VirtualQuery(block, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.AllocationBase, block);
    EXPECT_EQ(info.State, (DWORD)MEM_COMMIT);
    EXPECT_EQ(info.Protect, (DWORD)PAGE_READWRITE);
    EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
}

TEST(PictoraDll, CrnoBijeloBitGivesPagesAndRewritesTheHeader) {
    auto crnoBijeloBit = PICTORA(CrnoBijeloBit);
    ASSERT_NE(crnoBijeloBit, nullptr);
    Picture page(396, 2);
    page.Fill(Rgb{255, 255, 255});
    page.Set(393, 1, Rgb{0, 0, 0});
    BYTE* packed = static_cast<BYTE*>(crnoBijeloBit(page.header(), page.bits.data()));
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed[48], 0xFF);
    EXPECT_EQ(packed[49], 0xF1);
    EXPECT_EQ(packed[50], 0x01);
    EXPECT_EQ(packed[52 + 49], 0xB1);
    EXPECT_EQ(page.header()->biBitCount, 1);
    EXPECT_EQ(page.header()->biClrUsed, 2u);
    EXPECT_EQ(page.header()->biSizeImage, 104u);
    const BYTE table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    EXPECT_EQ(memcmp(page.head.table, table, sizeof table), 0);
    ExpectAndReleasePages(packed);
}

TEST(PictoraDll, ObrniImageTurnsAndFlips) {
    auto obrni = PICTORA(obrniImage);
    ASSERT_NE(obrni, nullptr);
    Picture picture(5, 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 5; x++) picture.Set(x, y, Rgb{(BYTE)x, (BYTE)y, 7});
    Picture start = picture;

    EXPECT_EQ(obrni(picture.header(), picture.bits.data(), 0), picture.bits.data());
    EXPECT_EQ(picture.Get(0, 0), (Rgb{0, 1, 7}));
    EXPECT_EQ(obrni(picture.header(), picture.bits.data(), 0), picture.bits.data());
    EXPECT_EQ(picture.bits, start.bits);

    void* turned = obrni(picture.header(), picture.bits.data(), 2);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(picture.header()->biWidth, 2);
    EXPECT_EQ(picture.header()->biHeight, 5);
    void* back = obrni(picture.header(), turned, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(picture.header()->biWidth, 5);
    EXPECT_EQ(picture.header()->biHeight, 2);
    EXPECT_EQ(picture.header()->biSizeImage, start.header()->biSizeImage);
    EXPECT_EQ(memcmp(back, start.bits.data(), start.bits.size()), 0);
    ExpectAndReleasePages(turned);
    ExpectAndReleasePages(back);
}

// A 32-bit top-down DIB section in a memory DC, filled with one colour.
struct Canvas {
    static const int kSize = 24;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previousBitmap;
    explicit Canvas(COLORREF background) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kSize;
        info.bmiHeader.biHeight = -kSize;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc = CreateCompatibleDC(NULL);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
        previousBitmap = SelectObject(dc, bitmap);
        RECT all = {0, 0, kSize, kSize};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas() {
        SelectObject(dc, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

const COLORREF kBackground = RGB(10, 20, 30), kColour1 = RGB(255, 0, 0), kColour2 = RGB(0, 0, 255);

TEST(PictoraDll, BrziTavorFramesWithoutLineEnds) {
    auto brziTavor = PICTORA(BrziTavor);
    ASSERT_NE(brziTavor, nullptr);
    Canvas canvas(kBackground);
    HPEN callerPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(canvas.dc, callerPen);
    SetROP2(canvas.dc, R2_XORPEN);   // the frame is drawn in copy mode whatever was set

    const int x = 3, y = 4, w = 10, h = 8, right = x + w - 1, bottom = y + h - 1;
    brziTavor(NULL, canvas.dc, x, y, w, h, kColour1, kColour2, 1);

    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), (HGDIOBJ)callerPen);
    EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
    for (int cx = 0; cx < Canvas::kSize; cx++)
        for (int cy = 0; cy < Canvas::kSize; cy++) {
            COLORREF expected = kBackground;
            if (cy == y && cx >= x && cx < right) expected = kColour1;           // top, without its end
            if (cx == x && cy >= y && cy < bottom) expected = kColour1;          // left, without its end
            if (cy == bottom && cx > x && cx <= right) expected = kColour2;      // bottom, from the right
            if (cx == right && cy > y && cy <= bottom) expected = kColour2;      // right, from the bottom
            ASSERT_EQ(GetPixel(canvas.dc, cx, cy), expected) << "at " << cx << ", " << cy;
        }
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(callerPen);
}

TEST(PictoraDll, BrziTavorWithoutDcDrawsOnTheWindow) {
    auto brziTavor = PICTORA(BrziTavor);
    ASSERT_NE(brziTavor, nullptr);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, NULL, NULL, NULL, NULL);
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    HDC dc = GetDC(window);
    RECT all = {0, 0, 40, 30};
    HBRUSH brush = CreateSolidBrush(kBackground);
    FillRect(dc, &all, brush);
    DeleteObject(brush);

    brziTavor(window, NULL, 5, 5, 20, 10, kColour1, kColour2, 1);
    EXPECT_EQ(GetPixel(dc, 10, 5), kColour1);
    EXPECT_EQ(GetPixel(dc, 5, 10), kColour1);
    EXPECT_EQ(GetPixel(dc, 10, 14), kColour2);
    EXPECT_EQ(GetPixel(dc, 24, 10), kColour2);
    EXPECT_EQ(GetPixel(dc, 10, 10), kBackground);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

TEST(PictoraDll, BrziTavorLineFromPointToPoint) {
    auto brziTavorLine = PICTORA(BrziTavorLine);
    ASSERT_NE(brziTavorLine, nullptr);
    Canvas canvas(kBackground);
    HGDIOBJ callerPen = GetCurrentObject(canvas.dc, OBJ_PEN);

    brziTavorLine(canvas.dc, 2, 5, 6, 0, kColour1, 1);
    for (int cx = 0; cx < 12; cx++)
        EXPECT_EQ(GetPixel(canvas.dc, cx, 5), cx >= 2 && cx < 8 ? kColour1 : kBackground) << cx;
    brziTavorLine(canvas.dc, 10, 12, 0, -4, kColour2, 1);
    for (int cy = 6; cy < 14; cy++)
        EXPECT_EQ(GetPixel(canvas.dc, 10, cy), cy > 8 && cy <= 12 ? kColour2 : kBackground) << cy;
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), callerPen);

    // A wider pen: three rows thick.
    brziTavorLine(canvas.dc, 4, 18, 12, 0, kColour2, 3);
    for (int cy = 15; cy <= 21; cy++)
        EXPECT_EQ(GetPixel(canvas.dc, 10, cy), cy >= 17 && cy <= 19 ? kColour2 : kBackground) << cy;
}

}  // namespace
