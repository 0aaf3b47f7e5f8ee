// Grey and black-and-white pictures, the 1-bit copy, flips and turns.
#include <gtest/gtest.h>

#include <vector>

#include "pixel_ops.h"
#include "test_memory.h"
#include "test_picture.h"

using pixel_ops::DibHeader;
using Picture = TestPicture<DibHeader>;

namespace {

struct ColourCase {
    Rgb in;
    Rgb out;
};

// Each case as a pixel of one picture, rows 2 pixels wide but 11 bytes apart
// (biSizeImage / biHeight, not the aligned stride); the 5 spare bytes of
// each row must stay as they were.
void ExpectConversion(void (*convert)(const DibHeader*, void*), const std::vector<ColourCase>& cases) {
    int rows = (int)(cases.size() + 1) / 2;
    Picture picture(2, rows, 24, 11);
    for (int y = 0; y < rows; y++) memset(picture.Pixel(2, y), 0x77, 5);
    for (size_t i = 0; i < cases.size(); i++) picture.Set(i % 2, i / 2, cases[i].in);
    convert(picture.header(), picture.bits.data());
    for (size_t i = 0; i < cases.size(); i++)
        EXPECT_EQ(picture.Get(i % 2, i / 2), cases[i].out) << "from " << cases[i].in;
    for (int y = 0; y < rows; y++)
        for (int b = 0; b < 5; b++) EXPECT_EQ(picture.Pixel(2, y)[b], 0x77);
}

Rgb Grey(uint8_t v) { return Rgb{v, v, v}; }

TEST(GrayScale, LargestChannelLoweredByItsAmount) {
    ExpectConversion(pixel_ops::GrayScale, {
        {{10, 200, 30}, Grey(192)},   // green largest: - 8
        {{200, 200, 200}, Grey(184)}, // red wins ties: - 16
        {{5, 5, 5}, Grey(0)},         // never below 0
        {{100, 50, 50}, Grey(84)},
        {{50, 50, 100}, Grey(76)},    // blue: - 24
        {{50, 100, 100}, Grey(76)},   // blue wins a tie with green
        {{50, 100, 60}, Grey(92)},
        {{0, 7, 0}, Grey(0)},
        {{255, 255, 255}, Grey(239)},
    });
}

TEST(CrnoBijelo, DarkUpToSum250) {
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    ExpectConversion(pixel_ops::CrnoBijelo, {
        {{83, 83, 84}, black},   // 250
        {{84, 83, 84}, white},   // 251
        {{0, 0, 0}, black},
        {{255, 255, 255}, white},
        {{250, 0, 0}, black},
        {{0, 0, 251}, white},
    });
}

// Brightness (77 R + 150 G + 29 B) / 256 turned over into 0..96, each
// channel's difference from the brightness kept and held inside 0..255.
TEST(NightShade, PaperGoesDarkKeepingItsGrainAndTint) {
    ExpectConversion(pixel_ops::NightShade, {
        {{255, 255, 255}, Grey(0)},      // white paper: black
        {{0, 0, 0}, Grey(96)},           // black ink: the ceiling
        {{128, 128, 128}, Grey(47)},     // 127 * 96 / 255
        {{240, 230, 200}, {20, 10, 0}},  // brightness 229 -> 9: the warm tint stays, blue held at 0
        {{230, 220, 190}, {24, 14, 0}},  // a darker grain of it: 219 -> 13, a little lighter
        {{255, 0, 0}, {246, 0, 0}},      // red: 76 -> 67, still red
    });
}

TEST(InPlaceConversions, UnusableHeadersChangeNothing) {
    struct {
        int height;
        uint32_t sizeImage;
    } cases[] = {{0, 12}, {2, 0}, {2, 10}};   // no rows, no size, rows shorter than the width
    for (auto convert : {pixel_ops::GrayScale, pixel_ops::CrnoBijelo, pixel_ops::NightShade}) {
        for (const auto& c : cases) {
            Picture picture(2, 2);
            picture.Fill(Rgb{200, 100, 50});
            std::vector<uint8_t> before = picture.bits;
            picture.header()->biHeight = c.height;
            picture.header()->biSizeImage = c.sizeImage;
            convert(picture.header(), picture.bits.data());
            EXPECT_EQ(picture.bits, before);
        }
        Picture picture(2, 2);
        convert(nullptr, picture.bits.data());
        convert(picture.header(), nullptr);
    }
}

// Expected 1-bit rows: 1 for light pixels, eight to a byte from bit 7; the
// bits after a short last group, and whole spare bytes, hold the 0x01 fill.
std::vector<uint8_t> ExpectedPackedRow(Picture& picture, int y, size_t rowBytes) {
    std::vector<uint8_t> row(rowBytes, 0x01);
    int width = picture.header()->biWidth;
    for (int x = 0; x < width; x++) {
        uint8_t* p = picture.Pixel(x, y);
        bool light = p[0] + p[1] + p[2] > 250;
        if (x % 8 == 0) row[x / 8] = width - x < 8 ? 0x01 : 0x00;
        if (light) row[x / 8] |= 0x80 >> (x % 8);
    }
    return row;
}

TEST(CrnoBijeloBit, PageWidthRowsOf52Bytes) {
    Picture picture(396, 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 396; x++)
            picture.Set(x, y, (x * 7 + y * 3) % 5 < 2 ? Rgb{255, 255, 255} : Rgb{84, 83, 83});
    // Pixels 392-395: light, dark, light, light; then dark, dark, dark, light.
    const bool last[2][4] = {{true, false, true, true}, {false, false, false, true}};
    for (int y = 0; y < 2; y++)
        for (int i = 0; i < 4; i++) picture.Set(392 + i, y, last[y][i] ? Rgb{84, 83, 84} : Rgb{83, 83, 84});
    picture.head.table[3] = 0xAB;   // fourth bytes of the two entries
    picture.head.table[7] = 0xCD;
    std::vector<uint8_t> before = picture.bits;

    pixel_ops::PixelMemory memory = TestMemory::Use();
    uint8_t* packed = (uint8_t*)pixel_ops::CrnoBijeloBit(picture.header(), picture.bits.data(), memory);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed[49], 0xB1);
    EXPECT_EQ(packed[52 + 49], 0x11);
    for (int y = 0; y < 2; y++) {
        std::vector<uint8_t> row(packed + 52 * y, packed + 52 * (y + 1));
        EXPECT_EQ(row, ExpectedPackedRow(picture, y, 52)) << "row " << y;
    }
    EXPECT_EQ(picture.bits, before);

    const DibHeader& h = *picture.header();
    EXPECT_EQ(h.biBitCount, 1);
    EXPECT_EQ(h.biClrUsed, 2u);
    EXPECT_EQ(h.biSizeImage, 104u);
    EXPECT_EQ(h.biWidth, 396);
    EXPECT_EQ(h.biHeight, 2);
    const uint8_t table[8] = {0, 0, 0, 0xAB, 255, 255, 255, 0xCD};
    EXPECT_EQ(memcmp(picture.head.table, table, 8), 0);
    memory.release(packed);
    EXPECT_EQ(TestMemory::live, 0);
}

TEST(CrnoBijeloBit, ShortLastGroupsKeepTheFill) {
    struct {
        int width;
        size_t rowBytes;
        Rgb colour;
        std::vector<uint8_t> row;
    } cases[] = {
        {1, 4, {255, 255, 255}, {0x81, 0x01, 0x01, 0x01}},
        {1, 4, {0, 0, 0}, {0x01, 0x01, 0x01, 0x01}},
        {3, 4, {255, 255, 255}, {0xE1, 0x01, 0x01, 0x01}},
        {8, 4, {255, 255, 255}, {0xFF, 0x01, 0x01, 0x01}},
        {8, 4, {0, 0, 0}, {0x00, 0x01, 0x01, 0x01}},
        {12, 4, {255, 255, 255}, {0xFF, 0xF1, 0x01, 0x01}},
        {32, 4, {0, 0, 0}, {0x00, 0x00, 0x00, 0x00}},
        {33, 8, {255, 255, 255}, {0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x01, 0x01, 0x01}},
    };
    for (const auto& c : cases) {
        Picture picture(c.width, 3);
        picture.Fill(c.colour);
        pixel_ops::PixelMemory memory = TestMemory::Use();
        uint8_t* packed = (uint8_t*)pixel_ops::CrnoBijeloBit(picture.header(), picture.bits.data(), memory);
        ASSERT_NE(packed, nullptr);
        EXPECT_EQ(picture.header()->biSizeImage, c.rowBytes * 3);
        for (int y = 0; y < 3; y++)
            EXPECT_EQ(std::vector<uint8_t>(packed + y * c.rowBytes, packed + (y + 1) * c.rowBytes), c.row)
                << "width " << c.width << ", row " << y;
        memory.release(packed);
    }
}

TEST(CrnoBijeloBit, NothingWithoutPictureOrMemory) {
    Picture picture(8, 2);
    Picture untouched = picture;
    pixel_ops::PixelMemory memory = TestMemory::Use();
    EXPECT_EQ(pixel_ops::CrnoBijeloBit(nullptr, picture.bits.data(), memory), nullptr);
    EXPECT_EQ(pixel_ops::CrnoBijeloBit(picture.header(), nullptr, memory), nullptr);
    memory = TestMemory::Use(true);
    EXPECT_EQ(pixel_ops::CrnoBijeloBit(picture.header(), picture.bits.data(), memory), nullptr);
    EXPECT_EQ(memcmp(&picture.head, &untouched.head, sizeof picture.head), 0);
}

// Pixels that tell their place: red = column, green = row, blue = 100.
Picture Numbered(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) picture.Set(x, y, Rgb{(uint8_t)x, (uint8_t)y, 100});
    return picture;
}

Rgb At(const uint8_t* bits, size_t stride, int x, int y) {
    const uint8_t* p = bits + y * stride + 3 * x;
    return Rgb{p[2], p[1], p[0]};
}

TEST(ObrniImage, FlipsInPlace) {
    const int w = 5, h = 3;
    for (int mode : {0, 1}) {
        Picture picture = Numbered(w, h);
        pixel_ops::PixelMemory memory = TestMemory::Use();
        ASSERT_EQ(pixel_ops::ObrniImage(picture.header(), picture.bits.data(), mode, memory), picture.bits.data());
        EXPECT_EQ(TestMemory::live, 0);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                Rgb source = mode == 0 ? Rgb{(uint8_t)x, (uint8_t)(h - 1 - y), 100}
                                       : Rgb{(uint8_t)(w - 1 - x), (uint8_t)y, 100};
                ASSERT_EQ(picture.Get(x, y), source) << "mode " << mode << " at " << x << ", " << y;
            }
        EXPECT_EQ(picture.header()->biWidth, w);
        EXPECT_EQ(picture.header()->biHeight, h);
    }
}

TEST(ObrniImage, QuarterTurnsIntoNewMemory) {
    const int w = 5, h = 2;
    for (int mode : {2, 3}) {
        Picture picture = Numbered(w, h);
        std::vector<uint8_t> before = picture.bits;
        pixel_ops::PixelMemory memory = TestMemory::Use();
        uint8_t* turned = (uint8_t*)pixel_ops::ObrniImage(picture.header(), picture.bits.data(), mode, memory);
        ASSERT_NE(turned, nullptr);
        ASSERT_NE(turned, picture.bits.data());
        EXPECT_EQ(picture.bits, before);
        EXPECT_EQ(picture.header()->biWidth, h);
        EXPECT_EQ(picture.header()->biHeight, w);
        EXPECT_EQ(picture.header()->biSizeImage, 8u * w);   // rows of 2 pixels take 8 bytes
        // Source row r, column c lands on new row c, column r (mode 2) or
        // new row c, column h - 1 - r (mode 3), taken from mirrored places.
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) {
                Rgb source = mode == 2 ? Rgb{(uint8_t)c, (uint8_t)(h - 1 - r), 100}
                                       : Rgb{(uint8_t)(w - 1 - c), (uint8_t)(h - 1 - r), 100};
                ASSERT_EQ(At(turned, 8, mode == 2 ? r : h - 1 - r, c), source) << "mode " << mode;
            }
        memory.release(turned);
        EXPECT_EQ(TestMemory::live, 0);
    }
}

TEST(ObrniImage, ModePairsGiveBackThePicture) {
    struct {
        int first, second;
    } pairs[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}};
    for (const auto& pair : pairs) {
        Picture picture = Numbered(5, 2);
        Picture start = picture;
        pixel_ops::PixelMemory memory = TestMemory::Use();
        void* once = pixel_ops::ObrniImage(picture.header(), picture.bits.data(), pair.first, memory);
        ASSERT_NE(once, nullptr);
        void* twice = pixel_ops::ObrniImage(picture.header(), once, pair.second, memory);
        ASSERT_NE(twice, nullptr);
        EXPECT_EQ(memcmp(&picture.head, &start.head, sizeof picture.head), 0) << pair.first << ", " << pair.second;
        EXPECT_EQ(memcmp(twice, start.bits.data(), start.bits.size()), 0) << pair.first << ", " << pair.second;
        for (void* block : {once, twice})
            if (block != picture.bits.data()) memory.release(block);
        EXPECT_EQ(TestMemory::live, 0);
    }
}

enum FlipResult { kGivesBits, kGivesNone };

TEST(ObrniImage, MissingOrUnusablePictures) {
    struct {
        const char* what;
        int width, height, bitCount, mode;
        bool withHeader, withBits, failAllocation;
        FlipResult result;
    } cases[] = {
        {"no header", 4, 4, 24, 0, false, true, false, kGivesBits},
        {"no header, mode 2", 4, 4, 24, 2, false, true, false, kGivesBits},
        {"width 0", 0, 4, 24, 0, true, true, false, kGivesNone},
        {"height 0", 4, 0, 24, 2, true, true, false, kGivesNone},
        {"width 0, unknown mode", 0, 4, 24, 7, true, true, false, kGivesNone},
        {"mode 4", 4, 4, 24, 4, true, true, false, kGivesBits},
        {"mode -1", 4, 4, 24, -1, true, true, false, kGivesBits},
        {"no bits", 4, 4, 24, 1, true, false, false, kGivesNone},
        {"8 bits", 4, 4, 8, 0, true, true, false, kGivesNone},
        {"no memory, mode 0", 4, 4, 24, 0, true, true, true, kGivesNone},
        {"no memory, mode 1", 4, 4, 24, 1, true, true, true, kGivesNone},
        {"no memory, mode 2", 4, 4, 24, 2, true, true, true, kGivesNone},
        {"no memory, mode 3", 4, 4, 24, 3, true, true, true, kGivesNone},
    };
    for (const auto& c : cases) {
        Picture picture = Numbered(4, 4);
        picture.header()->biWidth = c.width;
        picture.header()->biHeight = c.height;
        picture.header()->biBitCount = (uint16_t)c.bitCount;
        Picture start = picture;
        void* bits = c.withBits ? picture.bits.data() : nullptr;
        pixel_ops::PixelMemory memory = TestMemory::Use(c.failAllocation);
        void* result = pixel_ops::ObrniImage(c.withHeader ? picture.header() : nullptr, bits, c.mode, memory);
        EXPECT_EQ(result, c.result == kGivesBits ? bits : nullptr) << c.what;
        EXPECT_EQ(picture.bits, start.bits) << c.what;
        EXPECT_EQ(memcmp(&picture.head, &start.head, sizeof picture.head), 0) << c.what;
    }
}

}  // namespace
