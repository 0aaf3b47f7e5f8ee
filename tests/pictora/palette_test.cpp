// Palettes for pictures: colour tables, the fixed cube, the popularity
// palette of 24-bit pictures and of 16/32-bit pictures read through masks.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pixel_ops.h"
#include "test_memory.h"
#include "test_picture.h"

using pixel_ops::BuildPalette;
using pixel_ops::DibHeader;
using pixel_ops::PaletteEntries;
using Picture = TestPicture<DibHeader>;

namespace {

Rgb Entry(const PaletteEntries& palette, int i) {
    const pixel_ops::PaletteColour& c = palette.colour[i];
    return Rgb{c.red, c.green, c.blue};
}

// A 5-6-5 key as a palette colour: each field moved to the top of its byte.
Rgb KeyColour(unsigned key) {
    return Rgb{(uint8_t)((key >> 11) << 3), (uint8_t)(((key >> 5) & 63) << 2), (uint8_t)((key & 31) << 3)};
}

Rgb CubeColour(int i) { return Rgb{(uint8_t)(i % 8 * 32), (uint8_t)(i / 8 % 8 * 32), (uint8_t)(i / 64 * 64)}; }

void ExpectCube(const PaletteEntries& palette) {
    ASSERT_EQ(palette.count, 256);
    for (int i = 0; i < 256; i++) ASSERT_EQ(Entry(palette, i), CubeColour(i)) << "entry " << i;
}

pixel_ops::PaletteOutcome Build(Picture& picture, char mode, PaletteEntries* palette, bool failAllocation = false) {
    pixel_ops::PixelMemory memory = TestMemory::Use(failAllocation);
    pixel_ops::PaletteOutcome outcome = BuildPalette(picture.header(), picture.bits.data(), mode, memory, palette);
    EXPECT_EQ(TestMemory::live, 0) << "histogram not released";
    return outcome;
}

TEST(Palette, MissingHeaderOrBitsGiveNone) {
    Picture picture(2, 2);
    PaletteEntries palette;
    for (char mode : {'\0', 'd'}) {
        EXPECT_EQ(BuildPalette(nullptr, picture.bits.data(), mode, pixel_ops::kHeapMemory, &palette), pixel_ops::kNoPalette);
        EXPECT_EQ(BuildPalette(picture.header(), nullptr, mode, pixel_ops::kHeapMemory, &palette), pixel_ops::kNoPalette);
    }
}

TEST(Palette, AllWhitePictureStartsWithReducedWhite) {
    Picture picture(7, 3);
    picture.Fill(Rgb{255, 255, 255});
    PaletteEntries palette;
    ASSERT_EQ(Build(picture, 0, &palette), pixel_ops::kPaletteBuilt);
    ASSERT_EQ(palette.count, 256);
    EXPECT_EQ(Entry(palette, 0), (Rgb{248, 252, 248}));
}

TEST(Palette, TenColoursComeFirstByCountThenEmptyBins) {
    // Colour k is used 10 - k times; none of them is black, the colour the
    // zero row padding would add if it were counted.
    const Rgb colours[10] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},  {255, 255, 0},  {0, 255, 255},
                             {255, 0, 255}, {128, 64, 32}, {16, 32, 64}, {200, 100, 50}, {255, 255, 255}};
    Picture picture(11, 5);   // 55 pixels, rows padded by 3 bytes
    int x = 0, y = 0;
    for (int k = 0; k < 10; k++)
        for (int n = 0; n < 10 - k; n++) {
            picture.Set(x, y, colours[k]);
            if (++x == 11) x = 0, y++;
        }
    PaletteEntries palette;
    ASSERT_EQ(Build(picture, 0, &palette), pixel_ops::kPaletteBuilt);

    std::set<unsigned> used;
    for (int k = 0; k < 10; k++) {
        unsigned key = pixel_ops::ColourKey(colours[k].blue, colours[k].green, colours[k].red);
        used.insert(key);
        EXPECT_EQ(Entry(palette, k), KeyColour(key)) << "colour " << k;
    }
    // The rest: empty bins, lowest key first.
    unsigned key = 0;
    for (int i = 10; i < 256; i++, key++) {
        while (used.count(key)) key++;
        ASSERT_EQ(Entry(palette, i), KeyColour(key)) << "entry " << i;
    }
}

TEST(Palette, RowPaddingIsNotCounted) {
    Picture picture(1, 4);   // 3 bytes of pixel, 1 of padding per row
    picture.Fill(Rgb{0, 0, 0});
    for (int y = 0; y < 4; y++) picture.bits[y * picture.stride + 3] = 0xFF;
    PaletteEntries palette;
    Build(picture, 0, &palette);
    EXPECT_EQ(Entry(palette, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(Entry(palette, 1), KeyColour(1));
}

TEST(Palette, CountsSaturateAndTiesGoToTheLowerKey) {
    // 70000 white and 66000 red pixels both count 65535; red has the lower key.
    Picture picture(1000, 136);
    for (int i = 0; i < 136000; i++) picture.Set(i % 1000, i / 1000, i < 70000 ? Rgb{255, 255, 255} : Rgb{255, 0, 0});
    PaletteEntries palette;
    Build(picture, 0, &palette);
    EXPECT_EQ(Entry(palette, 0), (Rgb{248, 0, 0}));
    EXPECT_EQ(Entry(palette, 1), (Rgb{248, 252, 248}));
}

TEST(Palette, FixedCube) {
    PaletteEntries palette;
    pixel_ops::FillFixedCube(&palette);
    ExpectCube(palette);
    struct {
        int index;
        Rgb colour;
    } samples[] = {{0, {0, 0, 0}},     {1, {32, 0, 0}},       {8, {0, 32, 0}},
                   {9, {32, 32, 0}},   {64, {0, 0, 64}},      {255, {224, 224, 192}}};
    for (const auto& s : samples) EXPECT_EQ(Entry(palette, s.index), s.colour) << "entry " << s.index;
}

TEST(Palette, ModeDGivesTheCubeUnlessThereIsAColourTable) {
    for (int bitCount : {1, 4, 8, 16, 24, 32, 48}) {
        Picture picture(4, 4, bitCount);
        PaletteEntries palette;
        ASSERT_EQ(Build(picture, 'd', &palette), pixel_ops::kPaletteBuilt) << bitCount << " bits";
        ExpectCube(palette);
    }
}

TEST(Palette, ColourTableIsCopied) {
    struct {
        int bitCount;
        uint32_t compression;
        uint32_t used;
        char mode;
    } cases[] = {{8, 0, 3, 0}, {8, 0, 3, 'd'}, {4, 0, 2, 0}, {1, 0, 2, 0}, {8, 3, 3, 0}};
    const std::vector<uint32_t> table = {0x00102030, 0x00405060, 0x00FFFFFF};
    for (const auto& c : cases) {
        Picture picture(4, 4, c.bitCount);
        picture.header()->biCompression = c.compression;
        picture.header()->biClrUsed = c.used;
        std::vector<uint32_t> words = table;
        // With bit fields the table starts after the three masks.
        if (c.compression == 3) words.insert(words.begin(), {0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC});
        picture.PutTableWords(words);
        PaletteEntries palette;
        ASSERT_EQ(Build(picture, c.mode, &palette), pixel_ops::kPaletteBuilt);
        ASSERT_EQ(palette.count, (int)c.used);
        const Rgb expected[] = {{0x10, 0x20, 0x30}, {0x40, 0x50, 0x60}, {0xFF, 0xFF, 0xFF}};
        for (uint32_t i = 0; i < c.used; i++)
            EXPECT_EQ(Entry(palette, i), expected[i]) << c.bitCount << " bits, compression " << c.compression;
    }
}

TEST(Palette, NoneWithoutColourTableOrUsableDepth) {
    for (int bitCount : {0, 1, 4, 8, 15, 48}) {
        Picture picture(4, 4, bitCount);
        PaletteEntries palette;
        EXPECT_EQ(Build(picture, 0, &palette), pixel_ops::kNoPalette) << bitCount << " bits";
    }
}

struct MaskedCase {
    int bitCount;
    uint32_t compression;
    std::vector<uint32_t> masks;   // red, green, blue with bit fields
    uint32_t pixel;
    Rgb expected;
};

TEST(Palette, MaskedPixelsAreCountedThroughTheirMasks) {
    const MaskedCase cases[] = {
        {16, 0, {}, 0x7FFF, {248, 248, 248}},
        {16, 0, {}, 0x7C00, {248, 0, 0}},
        {16, 0, {}, 0x03E0, {0, 248, 0}},
        {16, 0, {}, 0x001F, {0, 0, 248}},
        {16, 3, {0xF800, 0x07E0, 0x001F}, 0xFFFF, {248, 252, 248}},
        {16, 3, {0xF800, 0x07E0, 0x001F}, 0x07E0, {0, 252, 0}},
        {16, 3, {0x0F00, 0x00F0, 0x000F}, 0x0F00, {240, 0, 0}},
        {32, 0, {}, 0x00112233, {16, 32, 48}},
        {32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, 0x00112233, {48, 32, 16}},
        {32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FF00000, {248, 0, 0}},
        {32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x000003FF, {0, 0, 248}},
    };
    for (const MaskedCase& c : cases) {
        Picture picture(2, 2, c.bitCount);
        picture.header()->biCompression = c.compression;
        picture.PutTableWords(c.masks);
        for (int i = 0; i < 4; i++) picture.PutValue(i, c.pixel);
        PaletteEntries palette;
        ASSERT_EQ(Build(picture, 0, &palette), pixel_ops::kPaletteBuilt);
        EXPECT_EQ(Entry(palette, 0), c.expected) << c.bitCount << " bits, pixel " << std::hex << c.pixel;
    }
}

TEST(Palette, OddWidth16BitRowsCountTheirPaddingValue) {
    // 3 x 2 picture read as one run of 8 values: blue x 3, red (padding),
    // blue x 2, green, green (padding). Blue 5, green 2, red 1 only when
    // the width is rounded up to 4 and the padding counted.
    const uint32_t values[8] = {0x001F, 0x001F, 0x001F, 0x7C00, 0x001F, 0x001F, 0x03E0, 0x03E0};
    Picture picture(3, 2, 16);
    for (int i = 0; i < 8; i++) picture.PutValue(i, values[i]);
    PaletteEntries palette;
    Build(picture, 0, &palette);
    EXPECT_EQ(Entry(palette, 0), (Rgb{0, 0, 248}));
    EXPECT_EQ(Entry(palette, 1), (Rgb{0, 248, 0}));
    EXPECT_EQ(Entry(palette, 2), (Rgb{248, 0, 0}));
}

TEST(Palette, StrangeMasksGiveTheCube) {
    struct {
        int bitCount;
        std::vector<uint32_t> masks;
    } cases[] = {{16, {0x0F0F, 0x00F0, 0x000F}},
                 {16, {0x7C00, 0x0000, 0x001F}},
                 {16, {0x7C00, 0x03E0, 0x0011}},
                 {32, {0xFF00FF00, 0x00FF0000, 0x000000FF}}};
    for (const auto& c : cases) {
        Picture picture(2, 2, c.bitCount);
        picture.header()->biCompression = 3;
        picture.PutTableWords(c.masks);
        PaletteEntries palette;
        ASSERT_EQ(Build(picture, 0, &palette), pixel_ops::kMasksStrange);
        ExpectCube(palette);
    }
}

TEST(Palette, NoMemoryForTheHistogramGivesTheCube) {
    // The 16-bit picture has strange masks: without a histogram they are never looked at.
    for (int bitCount : {16, 24, 32}) {
        Picture picture(2, 2, bitCount);
        picture.header()->biCompression = bitCount == 16 ? 3 : 0;
        picture.PutTableWords({0x0F0F, 0x00F0, 0x000F});
        PaletteEntries palette;
        ASSERT_EQ(Build(picture, 0, &palette, true), pixel_ops::kPaletteBuilt) << bitCount << " bits";
        ExpectCube(palette);
    }
}

TEST(Masks, ContiguousRuns) {
    struct {
        uint32_t mask;
        bool contiguous;
    } cases[] = {{0x7C00, true},  {0x0001, true},      {0x80000000, true}, {0xFFFFFFFF, true},
                 {0x0F0F, false}, {0x80000001, false}, {0x0000, false},    {0x0110, false}};
    for (const auto& c : cases)
        EXPECT_EQ(pixel_ops::IsContiguousMask(c.mask), c.contiguous) << std::hex << c.mask;
}

TEST(Masks, ReducedToAtMostEightBits) {
    struct {
        uint32_t mask, reduced;
        int shiftRight, shiftLeft;
    } cases[] = {{0x7C00, 0x7C00, 10, 3},         {0x07E0, 0x07E0, 5, 2},       {0x001F, 0x001F, 0, 3},
                 {0xFF0000, 0xFF0000, 16, 0},     {0x0001, 0x0001, 0, 7},       {0x3FF00000, 0x3FC00000, 22, 0},
                 {0xFFFFFFFF, 0xFF000000, 24, 0}};
    for (const auto& c : cases) {
        pixel_ops::ChannelMask channel = pixel_ops::ReduceMask(c.mask);
        EXPECT_EQ(channel.mask, c.reduced) << std::hex << c.mask;
        EXPECT_EQ(channel.shiftRight, c.shiftRight) << std::hex << c.mask;
        EXPECT_EQ(channel.shiftLeft, c.shiftLeft) << std::hex << c.mask;
    }
}

TEST(Masks, DefaultsWithoutBitFields) {
    struct {
        int bitCount;
        uint32_t red, green, blue;
    } cases[] = {{16, 0x7C00, 0x03E0, 0x001F}, {32, 0xFF0000, 0x00FF00, 0x0000FF}};
    for (const auto& c : cases) {
        Picture picture(1, 1, c.bitCount);
        picture.PutTableWords({1, 2, 3});   // not masks: biCompression is 0
        uint32_t masks[3];
        pixel_ops::PictureMasks(picture.header(), masks);
        EXPECT_EQ(masks[0], c.red);
        EXPECT_EQ(masks[1], c.green);
        EXPECT_EQ(masks[2], c.blue);
    }
}

}  // namespace
