#include "pixel_ops.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pixel_ops {

namespace {

void* HeapAllocate(size_t bytes) { return malloc(bytes); }
void HeapRelease(void* block) { free(block); }

const uint8_t kPackedFill = 0x01;
const int kDarkLimit = 250;   // b + g + r up to this is black
const uint32_t kMaxPictureBytes = 0xFFFFFFFFu;   // what biSizeImage can say

// Bytes of a picture of that many rows, or 0 when it cannot be described.
size_t PictureBytes(size_t rowBytes, int rows) {
    uint64_t bytes = (uint64_t)rowBytes * (uint64_t)rows;
    if (rows <= 0 || bytes > kMaxPictureBytes || bytes > SIZE_MAX) return 0;
    return (size_t)bytes;
}

const uint8_t* ColourTable(const DibHeader* header) {
    return (const uint8_t*)header + header->biSize + (header->biCompression == kBitFields ? 12 : 0);
}

uint8_t* ColourTable(DibHeader* header) {
    return const_cast<uint8_t*>(ColourTable(static_cast<const DibHeader*>(header)));
}

void CopyColourTable(const DibHeader* header, PaletteEntries* palette) {
    // An 8-bit picture has at most 256 colours; a larger count is not read.
    uint32_t count = std::min<uint32_t>(header->biClrUsed, kPaletteSize);
    const uint8_t* quad = ColourTable(header);
    for (uint32_t i = 0; i < count; i++, quad += 4)
        palette->colour[i] = PaletteColour{quad[2], quad[1], quad[0]};
    palette->count = (int)count;
}

void ClearHistogram(HistogramBin* bins) {
    for (int i = 0; i < kHistogramBins; i++) bins[i] = HistogramBin{0, (uint16_t)i};
}

void Count(HistogramBin* bins, uint8_t blue, uint8_t green, uint8_t red) {
    HistogramBin& bin = bins[ColourKey(blue, green, red)];
    if (bin.count != 0xFFFF) bin.count++;
}

void CountRgb24(const DibHeader* header, const uint8_t* bits, HistogramBin* bins) {
    size_t stride = AlignedRowBytes(24 * (int64_t)header->biWidth);
    for (int y = 0; y < header->biHeight; y++) {
        const uint8_t* pixel = bits + (size_t)y * stride;
        for (int x = 0; x < header->biWidth; x++, pixel += 3) Count(bins, pixel[0], pixel[1], pixel[2]);
    }
}

// 16- and 32-bit pixels are one run of values; a 16-bit row of odd width
// carries one value of padding, which is counted like a pixel.
void CountMasked(const DibHeader* header, const uint8_t* bits, const uint32_t masks[3], HistogramBin* bins) {
    ChannelMask red = ReduceMask(masks[0]), green = ReduceMask(masks[1]), blue = ReduceMask(masks[2]);
    bool wide = header->biBitCount == 32;
    int64_t width = wide ? header->biWidth : (header->biWidth + 1) & ~1;
    int64_t values = width > 0 && header->biHeight > 0 ? width * header->biHeight : 0;
    for (int64_t i = 0; i < values; i++) {
        uint32_t pixel;
        if (wide) {
            const uint8_t* p = bits + 4 * i;
            pixel = p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
        } else {
            const uint8_t* p = bits + 2 * i;
            pixel = p[0] | (uint32_t)p[1] << 8;
        }
        Count(bins, ChannelValue(pixel, blue), ChannelValue(pixel, green), ChannelValue(pixel, red));
    }
}

// Stride of the caller's 24-bit rows (biSizeImage / biHeight), or 0 when
// the header gives no rows that hold its width in three-byte pixels.
size_t CallerStride(const DibHeader* header) {
    if (header->biWidth <= 0 || header->biHeight <= 0) return 0;
    size_t stride = header->biSizeImage / (uint32_t)header->biHeight;
    return stride >= 3 * (size_t)header->biWidth ? stride : 0;
}

void ChangePixels(const DibHeader* header, void* bits, void (*change)(uint8_t* pixel)) {
    if (!header || !bits) return;
    size_t stride = CallerStride(header);
    if (!stride) return;
    for (int y = 0; y < header->biHeight; y++) {
        uint8_t* pixel = (uint8_t*)bits + (size_t)y * stride;
        for (int x = 0; x < header->biWidth; x++, pixel += 3) change(pixel);
    }
}

// The largest channel, lowered by a fixed amount for that channel.
void ToGrey(uint8_t* pixel) {
    int blue = pixel[0], green = pixel[1], red = pixel[2], value;
    if (red >= green && red >= blue)
        value = red - 16;
    else if (blue >= green)
        value = blue - 24;
    else
        value = green - 8;
    memset(pixel, std::max(value, 0), 3);
}

bool IsDark(const uint8_t* pixel) { return pixel[0] + pixel[1] + pixel[2] <= kDarkLimit; }

void ToBlackOrWhite(uint8_t* pixel) { memset(pixel, IsDark(pixel) ? 0 : 255, 3); }

void CopyPixel(uint8_t* to, const uint8_t* from) { memcpy(to, from, 3); }

// Brightness as the eye weighs the channels (weights out of 256).
enum { kRedWeight = 77, kGreenWeight = 150, kBlueWeight = 29 };
// The night page's brightest dark: white paper goes black, black ink this light.
enum { kNightCeiling = 96 };

uint8_t ClampChannel(int value) { return (uint8_t)std::min(std::max(value, 0), 255); }

// Brightness turned over and lowered, each channel's own difference from the
// brightness kept: the paper's grain and tint survive on a dark page.
void ToNight(uint8_t* pixel) {
    int blue = pixel[0], green = pixel[1], red = pixel[2];
    int brightness = (kRedWeight * red + kGreenWeight * green + kBlueWeight * blue) >> 8;
    int night = (255 - brightness) * kNightCeiling / 255;
    pixel[0] = ClampChannel(blue - brightness + night);
    pixel[1] = ClampChannel(green - brightness + night);
    pixel[2] = ClampChannel(red - brightness + night);
}

}  // namespace

const PixelMemory kHeapMemory = {HeapAllocate, HeapRelease};

const PaletteColour kBlackWhite[2] = {{0, 0, 0}, {255, 255, 255}};

uint16_t ColourKey(uint8_t blue, uint8_t green, uint8_t red) {
    return (uint16_t)((blue >> 3) | ((green >> 2) << 5) | ((red >> 3) << 11));
}

size_t AlignedRowBytes(int64_t bitsPerRow) {
    return bitsPerRow > 0 ? (size_t)(((bitsPerRow + 31) & ~(int64_t)31) / 8) : 0;
}

void FillFixedCube(PaletteEntries* palette) {
    for (int i = 0; i < kPaletteSize; i++)
        palette->colour[i] = PaletteColour{(uint8_t)(32 * (i % 8)), (uint8_t)(32 * (i / 8 % 8)), (uint8_t)(64 * (i / 64))};
    palette->count = kPaletteSize;
}

void PopularityPalette(HistogramBin* bins, PaletteEntries* palette) {
    // Only the first 256 places matter; the order is total, so this is the
    // same as sorting every bin.
    std::partial_sort(bins, bins + kPaletteSize, bins + kHistogramBins,
                      [](const HistogramBin& a, const HistogramBin& b) {
                          return a.count != b.count ? a.count > b.count : a.key < b.key;
                      });
    for (int i = 0; i < kPaletteSize; i++) {
        unsigned key = bins[i].key;
        palette->colour[i] = PaletteColour{(uint8_t)((key & 0xF800) >> 8), (uint8_t)((key & 0x07E0) >> 3),
                                           (uint8_t)((key & 0x001F) << 3)};
    }
    palette->count = kPaletteSize;
}

bool IsContiguousMask(uint32_t mask) {
    if (!mask) return false;
    uint32_t run = mask >> __builtin_ctz(mask);
    return (run & (run + 1)) == 0;
}

ChannelMask ReduceMask(uint32_t mask) {
    while (__builtin_popcount(mask) > 8) mask &= mask - 1;   // drop the lowest set bit
    if (!mask) return ChannelMask{0, 0, 8};
    return ChannelMask{mask, __builtin_ctz(mask), 8 - __builtin_popcount(mask)};
}

uint8_t ChannelValue(uint32_t pixel, const ChannelMask& channel) {
    return (uint8_t)((((pixel & channel.mask) >> channel.shiftRight) & 0xFF) << channel.shiftLeft);
}

void PictureMasks(const DibHeader* header, uint32_t masks[3]) {
    if (header->biCompression == 0) {
        bool wide = header->biBitCount == 32;
        masks[0] = wide ? 0xFF0000 : 0x7C00;
        masks[1] = wide ? 0x00FF00 : 0x03E0;
        masks[2] = wide ? 0x0000FF : 0x001F;
        return;
    }
    // Right after the 40 header bytes; larger headers keep them at the same place.
    memcpy(masks, header + 1, 3 * sizeof(uint32_t));
}

PaletteOutcome BuildPalette(const DibHeader* header, const void* bits, char mode, const PixelMemory& memory,
                            PaletteEntries* palette) {
    if (!header || !bits) return kNoPalette;
    if (header->biBitCount <= 8 && header->biClrUsed != 0) {
        CopyColourTable(header, palette);
        return kPaletteBuilt;
    }
    if (mode == 'd') {
        FillFixedCube(palette);
        return kPaletteBuilt;
    }
    int depth = header->biBitCount;
    if (depth != 16 && depth != 24 && depth != 32) return kNoPalette;

    HistogramBin* bins = (HistogramBin*)memory.allocate(kHistogramBins * sizeof(HistogramBin));
    if (!bins) {
        FillFixedCube(palette);
        return kPaletteBuilt;
    }
    ClearHistogram(bins);
    if (depth == 24) {
        CountRgb24(header, (const uint8_t*)bits, bins);
    } else {
        uint32_t masks[3];
        PictureMasks(header, masks);
        if (!IsContiguousMask(masks[0]) || !IsContiguousMask(masks[1]) || !IsContiguousMask(masks[2])) {
            memory.release(bins);
            FillFixedCube(palette);
            return kMasksStrange;
        }
        CountMasked(header, (const uint8_t*)bits, masks, bins);
    }
    PopularityPalette(bins, palette);
    memory.release(bins);
    return kPaletteBuilt;
}

void GrayScale(const DibHeader* header, void* bits) { ChangePixels(header, bits, ToGrey); }

void CrnoBijelo(const DibHeader* header, void* bits) { ChangePixels(header, bits, ToBlackOrWhite); }

void NightShade(const DibHeader* header, void* bits) { ChangePixels(header, bits, ToNight); }

void* CrnoBijeloBit(DibHeader* header, const void* bits, const PixelMemory& memory) {
    if (!header || !bits) return nullptr;
    size_t stride = CallerStride(header);
    if (!stride) return nullptr;
    int width = header->biWidth, height = header->biHeight;
    size_t rowBytes = AlignedRowBytes(width);
    size_t size = PictureBytes(rowBytes, height);
    uint8_t* packed = size ? (uint8_t*)memory.allocate(size) : nullptr;
    if (!packed) return nullptr;
    memset(packed, kPackedFill, size);

    for (int y = 0; y < height; y++) {
        const uint8_t* pixel = (const uint8_t*)bits + (size_t)y * stride;
        uint8_t* row = packed + (size_t)y * rowBytes;
        for (int x = 0; x < width; x += 8) {
            int group = std::min(8, width - x);
            // A short last group keeps the fill in the bits after it.
            uint8_t byte = row[x / 8] & ((1u << (8 - group)) - 1);
            for (int bit = 0; bit < group; bit++, pixel += 3)
                if (!IsDark(pixel)) byte |= 0x80 >> bit;
            row[x / 8] = byte;
        }
    }

    header->biBitCount = 1;
    header->biClrUsed = 2;
    header->biSizeImage = (uint32_t)size;
    uint8_t* quad = ColourTable(header);
    for (const PaletteColour& colour : kBlackWhite) {
        quad[0] = colour.blue;   // the fourth byte is the caller's
        quad[1] = colour.green;
        quad[2] = colour.red;
        quad += 4;
    }
    return packed;
}

// Mode 0 turns the picture upside down and mode 1 mirrors it, both in place
// (the result is bits). Mode 2 turns it a quarter counter-clockwise, mode 3
// a quarter clockwise, into new memory; the header then describes the new
// picture and the old bits stay as they were. Pixels are three bytes; rows
// are 4-byte aligned for biBitCount.
void* ObrniImage(DibHeader* header, void* bits, int mode, const PixelMemory& memory) {
    if (!header) return bits;
    int width = header->biWidth, height = header->biHeight;
    if (width == 0 || height == 0) return nullptr;
    if (mode < 0 || mode > 3) return bits;
    size_t stride = AlignedRowBytes((int64_t)header->biBitCount * width);
    size_t size = PictureBytes(stride, height);
    // Rows too short for three-byte pixels would be overrun.
    if (!bits || !size || stride < 3 * (size_t)width) return nullptr;
    const uint8_t* source = (const uint8_t*)bits;

    if (mode == 0 || mode == 1) {
        uint8_t* scratch = (uint8_t*)memory.allocate(size);
        if (!scratch) return nullptr;
        memset(scratch, 0, size);
        for (int r = 0; r < height; r++)
            for (int c = 0; c < width; c++) {
                const uint8_t* from = mode == 0 ? source + (size_t)(height - 1 - r) * stride + 3 * (size_t)c
                                                : source + (size_t)r * stride + 3 * (size_t)(width - 1 - c);
                CopyPixel(scratch + (size_t)r * stride + 3 * (size_t)c, from);
            }
        memcpy(bits, scratch, size);
        memory.release(scratch);
        return bits;
    }

    size_t turnedStride = AlignedRowBytes((int64_t)header->biBitCount * height);
    size_t turnedSize = PictureBytes(turnedStride, width);
    uint8_t* turned = turnedSize ? (uint8_t*)memory.allocate(turnedSize) : nullptr;
    if (!turned) return nullptr;
    memset(turned, 0, turnedSize);
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            const uint8_t* from = source + (size_t)(height - 1 - r) * stride + 3 * (size_t)(mode == 2 ? c : width - 1 - c);
            CopyPixel(turned + (size_t)c * turnedStride + 3 * (size_t)(mode == 2 ? r : height - 1 - r), from);
        }
    header->biSizeImage = (uint32_t)turnedSize;
    header->biWidth = height;
    header->biHeight = width;
    return turned;
}

}  // namespace pixel_ops
