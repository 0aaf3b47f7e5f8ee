#include "text_size_steps.h"

#include <stdlib.h>

namespace {

// The point sizes the system's font dialog lists, up to its limit.
constexpr int kListedPoints[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22};
constexpr int kListed = sizeof kListedPoints / sizeof *kListedPoints;
static_assert(kListedPoints[0] == kSmallestChosenPoints, "the steps start at the smallest size");
static_assert(kListedPoints[kListed - 1] == kLargestChosenPoints, "the steps end at the dialog's limit");

int PixelsOfPoints(int points, int dotsPerInch) {
    return (points * dotsPerInch + kPointsPerInch / 2) / kPointsPerInch;
}

}  // namespace

int ChosenFontPoints(int chosenHeight, int dotsPerInch) {
    if (dotsPerInch <= 0) return 0;
    int pixels = abs(chosenHeight);
    return (pixels * kPointsPerInch + dotsPerInch / 2) / dotsPerInch;
}

TextSize StepTextSize(const TextSize& size, TextSizeDirection direction, int dotsPerInch, bool* changed) {
    TextSize next = size;
    if (size.defaultFont) {
        next.smallFont = direction == kTextSmaller;
    } else if (dotsPerInch > 0) {
        int pixels = abs(size.chosenHeight);
        int chosen = -1;
        if (direction == kTextLarger) {
            for (int i = 0; i < kListed && chosen < 0; i++)
                if (PixelsOfPoints(kListedPoints[i], dotsPerInch) > pixels) chosen = i;
        } else {
            for (int i = kListed - 1; i >= 0 && chosen < 0; i--)
                if (PixelsOfPoints(kListedPoints[i], dotsPerInch) < pixels) chosen = i;
        }
        if (chosen >= 0) {
            int newPixels = PixelsOfPoints(kListedPoints[chosen], dotsPerInch);
            next.chosenHeight = size.chosenHeight > 0 ? newPixels : -newPixels;
        }
    }
    *changed = next.smallFont != size.smallFont || next.chosenHeight != size.chosenHeight;
    return next;
}

TextSizeDirection WheelDirection(int wheelDelta) { return wheelDelta > 0 ? kTextLarger : kTextSmaller; }
