// Small pictures laid out as the reader passes them: a header with room for
// a full colour table (1064 bytes) and separate bottom-up bits. Works with
// BITMAPINFOHEADER and with its portable twin, which share field names.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "(" << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ")";
}

inline size_t AlignedStride(int bitCount, int width) { return ((size_t)bitCount * width + 31) / 32 * 4; }

template <class Header>
struct TestPicture {
    struct {
        Header info;
        uint8_t table[256 * 4];
    } head;
    std::vector<uint8_t> bits;
    size_t stride;

    // Rows stride bytes apart (4-byte aligned unless given), zero-filled.
    TestPicture(int width, int height, int bitCount = 24, size_t rowBytes = 0) {
        memset(&head, 0, sizeof head);
        stride = rowBytes ? rowBytes : AlignedStride(bitCount, width);
        head.info.biSize = 40;
        head.info.biWidth = width;
        head.info.biHeight = height;
        head.info.biPlanes = 1;
        head.info.biBitCount = (uint16_t)bitCount;
        head.info.biSizeImage = (uint32_t)(stride * (height > 0 ? height : 0));
        // Never empty, so that even a picture of no bytes has a bits pointer.
        bits.assign(std::max<size_t>(stride * (height > 0 ? height : 0), 1), 0);
    }

    Header* header() { return &head.info; }
    uint8_t* Pixel(int x, int y) { return bits.data() + y * stride + 3 * x; }
    void Set(int x, int y, Rgb colour) {
        uint8_t* p = Pixel(x, y);
        p[0] = colour.blue;
        p[1] = colour.green;
        p[2] = colour.red;
    }
    Rgb Get(int x, int y) {
        uint8_t* p = Pixel(x, y);
        return Rgb{p[2], p[1], p[0]};
    }
    void Fill(Rgb colour) {
        for (int y = 0; y < head.info.biHeight; y++)
            for (int x = 0; x < head.info.biWidth; x++) Set(x, y, colour);
    }
    // The i-th 16- or 32-bit value of the pixel run, little-endian.
    void PutValue(size_t i, uint32_t value) {
        size_t size = head.info.biBitCount / 8;
        for (size_t b = 0; b < size; b++) bits[i * size + b] = (uint8_t)(value >> (8 * b));
    }
    // Colour masks (or the first entries of a colour table) after the header.
    void PutTableWords(std::vector<uint32_t> words) {
        for (size_t i = 0; i < words.size(); i++)
            for (int b = 0; b < 4; b++) head.table[4 * i + b] = (uint8_t)(words[i] >> (8 * b));
    }
};
