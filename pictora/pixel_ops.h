// Picture work of the image tools, free of Windows calls so that it builds
// and is tested on any host. The DLL (pictora.cpp) wraps it: it turns the
// colours chosen here into palette handles and hands out memory.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pixel_ops {

// Same 40 bytes as BITMAPINFOHEADER (little-endian fields), so a caller's
// header can be used as it is; a colour table or masks may follow.
struct DibHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(DibHeader) == 40, "DibHeader must match BITMAPINFOHEADER");

enum {
    kPaletteSize = 256,
    kHistogramBins = 65536,
    kBitFields = 3,          // biCompression: three colour masks follow the header
};

// Memory for histograms, scratch rows and returned pixel buffers. The DLL
// gives committed pages (the caller frees what it gets back with
// VirtualFree); the tests use the heap and can make allocation fail.
struct PixelMemory {
    void* (*allocate)(size_t bytes);   // null when there is no memory
    void (*release)(void* block);
};
extern const PixelMemory kHeapMemory;

struct PaletteColour {
    uint8_t red, green, blue;
};

struct PaletteEntries {
    int count;
    PaletteColour colour[kPaletteSize];
};

// Black then white: the two colours of 1-bit pictures and their palette.
extern const PaletteColour kBlackWhite[2];

enum PaletteOutcome {
    kNoPalette,        // nothing to build a palette from
    kPaletteBuilt,     // entries filled
    kMasksStrange,     // unusable colour masks: entries hold the fixed cube and the user is told
};

// The palette CreateBIPalette makes for a picture; mode 'd' asks for the
// fixed cube whenever the picture has no colour table of its own.
PaletteOutcome BuildPalette(const DibHeader* header, const void* bits, char mode,
                            const PixelMemory& memory, PaletteEntries* palette);

// The fixed 256-colour cube: 8 reds, 8 greens, 4 blues.
void FillFixedCube(PaletteEntries* palette);

// One histogram bin: a saturating pixel count and the 5-6-5 colour key.
struct HistogramBin {
    uint16_t count;
    uint16_t key;
};
static_assert(sizeof(HistogramBin) == 4, "the histogram is 65536 bins of 4 bytes");

uint16_t ColourKey(uint8_t blue, uint8_t green, uint8_t red);

// The 256 most frequent bins, largest count first, equal counts lower key
// first. Reorders the bins.
void PopularityPalette(HistogramBin* bins, PaletteEntries* palette);

// How one channel is taken out of a 16- or 32-bit pixel.
struct ChannelMask {
    uint32_t mask;      // reduced to at most 8 set bits
    int shiftRight;     // index of its lowest set bit
    int shiftLeft;      // 8 - number of set bits
};

// Set bits in one unbroken run (a zero mask has no run).
bool IsContiguousMask(uint32_t mask);
ChannelMask ReduceMask(uint32_t mask);
uint8_t ChannelValue(uint32_t pixel, const ChannelMask& channel);

// The red, green and blue masks of a 16- or 32-bit picture: the defaults
// without bit fields, else the three that follow the header.
void PictureMasks(const DibHeader* header, uint32_t masks[3]);

// Bytes per row for a row of that many bits, rounded up to 4 bytes.
size_t AlignedRowBytes(int64_t bitsPerRow);

// 24-bit pictures, rows biSizeImage / biHeight bytes apart, changed in place.
void GrayScale(const DibHeader* header, void* bits);
void CrnoBijelo(const DibHeader* header, void* bits);
// The night page: light paper made dark, its grain and tint kept (brightness
// turned over into 0..96, each channel's difference from it kept).
void NightShade(const DibHeader* header, void* bits);

// A 1-bit copy of a 24-bit picture in new memory; rewrites the header (and
// two colour-table entries after it) to describe the copy. Null when there
// is no memory or the header describes no usable picture.
void* CrnoBijeloBit(DibHeader* header, const void* bits, const PixelMemory& memory);

// Flips (modes 0, 1, result is bits) or quarter turns (modes 2, 3, result is
// new memory and the header describes it); see pixel_ops.cpp.
void* ObrniImage(DibHeader* header, void* bits, int mode, const PixelMemory& memory);

}  // namespace pixel_ops
