#include "page_turn_frames.h"

#include <string.h>

#include "page_picture.h"

void SqueezeColumns(int n, int* sourceColumn) {
    // A single-precision accumulator, as the animation always stepped.
    float step = (float)kPageWidth / (float)n, f = 0.0f;
    int source = 0;
    for (int k = 0; k < n; k++) {
        sourceColumn[k] = source;
        f += step;
        while (f >= 1.0f) {
            f -= 1.0f;
            if (source < kPageWidth - 1) source++;
        }
    }
}

namespace {
void Darken(uint8_t* row, int fromColumn, int toColumn) {   // columns inclusive
    if (fromColumn < 0) fromColumn = 0;
    if (toColumn > kBookWidth - 1) toColumn = kBookWidth - 1;
    for (int c = fromColumn; c <= toColumn; c++)
        for (int b = 0; b < 3; b++) {
            uint8_t& v = row[3 * c + b];
            v = v > 24 ? (uint8_t)(v - 24) : 0;
        }
}
}  // namespace

void RenderTurnFrame(uint8_t* book, const uint8_t* rightPage, const uint8_t* mirroredPage, const TurnSteps& steps,
                     int i) {
    if (i < 0 || i >= steps.count) return;
    int w = steps.width[i];
    int n = kPageWidth - w;
    if (n < 1) return;
    int columns[kPageWidth];
    SqueezeColumns(n, columns);
    bool firstHalf = i < steps.half;
    const uint8_t* page = firstHalf ? rightPage : mirroredPage;
    int start = firstHalf ? kPageWidth : w;
    for (int y = 0; y < kPageHeight; y++) {
        uint8_t* row = book + y * kBookStride;
        const uint8_t* source = page + y * kPageStride;
        for (int k = 0; k < n; k++) memcpy(row + 3 * (start + k), source + 3 * columns[k], 3);
        if (firstHalf)
            Darken(row, kPageWidth + n, kPageWidth + n + n / 2 - 1);
        else
            Darken(row, w - n / 2, w - 1);
    }
}
