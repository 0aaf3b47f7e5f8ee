// Two pictures of the same text compared blob for blob of ink: each letter
// or mark that one draws must be ink, within a pixel or two, in the other.
// Used where the reader's drawing is compared with a rendering outside Wine
// and with its own printout.
#pragma once
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// Ink: darker than a level on average (the text is black, the page a light
// parchment). Both renderings smooth their edges, each its own way (Wine's
// strokes come out lighter): what one draws at its core must be at least
// faint ink in the other.
const int kCoreInk = 100, kFaintInk = 180;
// How far the two may put the same ink apart: rounding to whole pixels, and
// Wine's hinting of the taller marks, moves them by up to two pixels.
const int kNear = 2;

struct InkPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> ink;   // 1 = ink
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
    // Ink within kNear pixels of (x, y).
    bool Near(int x, int y) const {
        for (int dy = -kNear; dy <= kNear; dy++)
            for (int dx = -kNear; dx <= kNear; dx++)
                if (At(x + dx, y + dy)) return true;
        return false;
    }
};

inline InkPicture ScreenInk(const std::vector<unsigned>& pixels, RECT area, int level) {
    InkPicture p;
    p.width = area.right - area.left;
    p.height = area.bottom - area.top;
    p.ink.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); i++) {
        unsigned c = pixels[i];
        p.ink[i] = (c >> 16 & 255) + (c >> 8 & 255) + (c & 255) < (unsigned)(3 * level);
    }
    return p;
}

// A binary PGM (P5) as ImageMagick writes it.
inline InkPicture PgmInk(const std::string& path, int level) {
    InkPicture p;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> p.width >> p.height >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255) return InkPicture();
    std::vector<unsigned char> grey(p.width * p.height);
    in.read((char*)grey.data(), grey.size());
    p.ink.resize(grey.size());
    for (size_t i = 0; i < grey.size(); i++) p.ink[i] = grey[i] < level;
    return p;
}

// Where the reference lies on the screen: the shift within the ranges that
// puts most of its ink on the screen's ink (every fourth shift, then every
// shift near the best).
inline void Align(const InkPicture& reference, const InkPicture& screen, int fromX, int toX, int fromY, int toY,
                  int* shiftX, int* shiftY) {
    auto score = [&](int sx, int sy) {
        long hits = 0;
        for (int y = 0; y < reference.height; y++)
            for (int x = 0; x < reference.width; x++)
                if (reference.ink[y * reference.width + x] && screen.At(x + sx, y + sy)) hits++;
        return hits;
    };
    long best = -1;
    for (int sy = fromY; sy < toY; sy += 4)
        for (int sx = fromX; sx < toX; sx += 4) {
            long s = score(sx, sy);
            if (s > best) best = s, *shiftX = sx, *shiftY = sy;
        }
    int cx = *shiftX, cy = *shiftY;
    for (int sy = cy - 4; sy <= cy + 4; sy++)
        for (int sx = cx - 4; sx <= cx + 4; sx++) {
            long s = score(sx, sy);
            if (s > best) best = s, *shiftX = sx, *shiftY = sy;
        }
}

struct Component {
    int size = 0, x = 0, y = 0;   // pixels, and one of them
    int covered = 0;              // pixels with the other picture's ink near them
    RECT box = {0, 0, 0, 0};      // the pixels' bounds
    bool Inside(RECT r) const { return box.left >= r.left && box.top >= r.top && box.right <= r.right && box.bottom <= r.bottom; }
};

// The 8-connected blobs of ink of `picture` (each letter or mark), with how
// much of each the other picture inks near it, shifted by (sx, sy).
inline std::vector<Component> Components(const InkPicture& picture, const InkPicture& other, int sx, int sy,
                                  RECT within) {
    std::vector<Component> found;
    std::vector<char> seen(picture.ink.size(), 0);
    std::vector<int> stack;
    for (int y = within.top; y < within.bottom; y++)
        for (int x = within.left; x < within.right; x++) {
            if (!picture.At(x, y) || seen[y * picture.width + x]) continue;
            Component c;
            c.x = x, c.y = y;
            c.box = {x, y, x + 1, y + 1};
            stack.push_back(y * picture.width + x);
            seen[y * picture.width + x] = 1;
            while (!stack.empty()) {
                int at = stack.back();
                stack.pop_back();
                int px = at % picture.width, py = at / picture.width;
                c.size++;
                c.box.left = std::min(c.box.left, (LONG)px), c.box.right = std::max(c.box.right, (LONG)px + 1);
                c.box.top = std::min(c.box.top, (LONG)py), c.box.bottom = std::max(c.box.bottom, (LONG)py + 1);
                if (other.Near(px + sx, py + sy)) c.covered++;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        int nx = px + dx, ny = py + dy;
                        if (!picture.At(nx, ny) || seen[ny * picture.width + nx]) continue;
                        seen[ny * picture.width + nx] = 1;
                        stack.push_back(ny * picture.width + nx);
                    }
            }
            found.push_back(c);
        }
    return found;
}

