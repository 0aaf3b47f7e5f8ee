// One frame of the page-turn animation: the turning page squeezed to the
// frame's width over the book picture, with a shadow beside it. No window
// calls here; the book and page pictures are 24-bit bottom-up pixels.
#pragma once
#include <stdint.h>

#include "page_turn_steps.h"

// Which source column each of the n output columns shows when a 396-pixel
// page is squeezed to n columns (n >= 1).
void SqueezeColumns(int n, int* sourceColumn);

// Draws frame i of the table into book (792 x 516): for the first half of
// the frames the right page picture lies on the right half, for the second
// half the mirrored page on the left half.
void RenderTurnFrame(uint8_t* book, const uint8_t* rightPage, const uint8_t* mirroredPage, const TurnSteps& steps,
                     int i);
