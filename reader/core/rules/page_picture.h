// Page pictures: reading the 396 x 516 true-colour page files and building
// the two-page book picture from them. No window calls here.
#pragma once
#include <stdint.h>

enum {
    kPageWidth = 396,
    kPageHeight = 516,
    kBookWidth = 2 * kPageWidth,
    kPageStride = kPageWidth * 3,      // already a multiple of 4
    kBookStride = kBookWidth * 3,
    kPagePixelBytes = kPageStride * kPageHeight,
    kBookPixelBytes = kBookStride * kPageHeight,
};

enum PictureResult {
    kPictureOk = 0,
    kPictureCannotOpen,
    kPictureShortRead,     // the file ends inside a header or the pixels
    kPictureNotBitmap,     // no "BM"
    kPictureWrongFormat,   // not 396 x 516 x 24 with a 40-byte header
    kPictureNoMemory,
};

// The 40-byte information header of a bitmap file, as stored.
struct BitmapInfoHeader {
    uint32_t size;
    int32_t width, height;
    uint16_t planes, bitCount;
    uint32_t compression, sizeImage;
    int32_t xPelsPerMeter, yPelsPerMeter;
    uint32_t clrUsed, clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "bitmap header layout");

// Reads a page picture; *pixels gets kPagePixelBytes bottom-up BGR bytes
// (free them with free()).
PictureResult ReadPagePicture(const char* path, uint8_t** pixels);

// Left page: every row reversed.
void MirrorPage(const uint8_t* page, uint8_t* mirrored);
// Book: each row is the mirrored row, then the page row.
void ComposeBook(const uint8_t* mirrored, const uint8_t* page, uint8_t* book);

// An 8-bit picture with its colour table (the loading picture); any size.
struct IndexedPicture {
    BitmapInfoHeader header;
    uint8_t colours[256][4];   // blue, green, red, reserved
    uint8_t* pixels;           // free() them
    long pixelBytes;
};
PictureResult ReadIndexedPicture(const char* path, IndexedPicture* picture);
