#include "screen_fit.h"

#include <algorithm>

namespace {

// One axis: the span [start, end) moved and cut to lie inside [low, high).
void FitSpan(int start, int end, int low, int high, int* fittedStart, int* fittedEnd) {
    int length = std::min(std::max(end - start, 0), std::max(high - low, 0));
    int at = std::min(std::max(start, low), high - length);
    *fittedStart = at;
    *fittedEnd = at + length;
}

}  // namespace

ScreenRect FitOnScreen(const ScreenRect& window, const ScreenRect& screen) {
    ScreenRect fitted;
    FitSpan(window.left, window.right, screen.left, screen.right, &fitted.left, &fitted.right);
    FitSpan(window.top, window.bottom, screen.top, screen.bottom, &fitted.top, &fitted.bottom);
    return fitted;
}
