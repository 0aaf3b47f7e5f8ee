#include "page_picture.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct FileHeader {
    char type[2];
    uint32_t offBits;
};

// The 14-byte file header; only the type and the pixel offset matter here.
bool ReadFileHeader(FILE* f, FileHeader* h) {
    uint8_t raw[14];
    if (fread(raw, 1, sizeof raw, f) != sizeof raw) return false;
    h->type[0] = (char)raw[0];
    h->type[1] = (char)raw[1];
    h->offBits = raw[10] | raw[11] << 8 | raw[12] << 16 | (uint32_t)raw[13] << 24;
    return true;
}

PictureResult ReadHeaders(FILE* f, FileHeader* file, BitmapInfoHeader* info) {
    if (!ReadFileHeader(f, file)) return kPictureShortRead;
    if (file->type[0] != 'B' || file->type[1] != 'M') return kPictureNotBitmap;
    if (fread(info, 1, sizeof *info, f) != sizeof *info) return kPictureShortRead;
    return kPictureOk;
}

}  // namespace

PictureResult ReadPagePicture(const char* path, uint8_t** pixels) {
    *pixels = 0;
    FILE* f = fopen(path, "rb");
    if (!f) return kPictureCannotOpen;
    FileHeader file;
    BitmapInfoHeader info;
    PictureResult result = ReadHeaders(f, &file, &info);
    if (result == kPictureOk &&
        (info.width != kPageWidth || info.height != kPageHeight || info.bitCount != 24 || info.size != 40))
        result = kPictureWrongFormat;
    if (result == kPictureOk) {
        uint8_t* bits = (uint8_t*)malloc(kPagePixelBytes);
        if (!bits) {
            result = kPictureNoMemory;
        } else if (fseek(f, (long)file.offBits, SEEK_SET) != 0 || fread(bits, 1, kPagePixelBytes, f) != kPagePixelBytes) {
            free(bits);
            result = kPictureShortRead;
        } else {
            *pixels = bits;
        }
    }
    fclose(f);
    return result;
}

void MirrorPage(const uint8_t* page, uint8_t* mirrored) {
    for (int y = 0; y < kPageHeight; y++) {
        const uint8_t* src = page + y * kPageStride;
        uint8_t* dst = mirrored + y * kPageStride;
        for (int x = 0; x < kPageWidth; x++) memcpy(dst + 3 * x, src + 3 * (kPageWidth - 1 - x), 3);
    }
}

void ComposeBook(const uint8_t* mirrored, const uint8_t* page, uint8_t* book) {
    for (int y = 0; y < kPageHeight; y++) {
        memcpy(book + y * kBookStride, mirrored + y * kPageStride, kPageStride);
        memcpy(book + y * kBookStride + kPageStride, page + y * kPageStride, kPageStride);
    }
}

PictureResult ReadIndexedPicture(const char* path, IndexedPicture* picture) {
    memset(picture, 0, sizeof *picture);
    FILE* f = fopen(path, "rb");
    if (!f) return kPictureCannotOpen;
    FileHeader file;
    PictureResult result = ReadHeaders(f, &file, &picture->header);
    const BitmapInfoHeader& h = picture->header;
    if (result == kPictureOk && (h.bitCount != 8 || h.width <= 0 || h.width > 8192 || h.height == 0 ||
                                 h.height > 8192 || h.height < -8192 || h.size < 40))
        result = kPictureWrongFormat;
    if (result == kPictureOk) {
        long stride = ((long)h.width + 3) / 4 * 4;
        long rows = h.height < 0 ? -(long)h.height : h.height;
        picture->pixelBytes = stride * rows;
        picture->pixels = (uint8_t*)malloc(picture->pixelBytes);
        if (!picture->pixels) {
            result = kPictureNoMemory;
        } else if (fseek(f, 14 + (long)h.size, SEEK_SET) != 0 ||
                   fread(picture->colours, 4, 256, f) != 256 ||
                   fseek(f, (long)file.offBits, SEEK_SET) != 0 ||
                   fread(picture->pixels, 1, picture->pixelBytes, f) != (size_t)picture->pixelBytes) {
            result = kPictureShortRead;
        }
        if (result != kPictureOk) {
            free(picture->pixels);
            picture->pixels = 0;
        }
    }
    fclose(f);
    return result;
}
