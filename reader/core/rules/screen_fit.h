// Where a window goes so that it lies wholly on the screen: moved in from
// the edges it crosses, and made smaller where it is larger than the screen.
#pragma once

struct ScreenRect {
    int left, top, right, bottom;  // right and bottom just outside, as Windows' RECT
};

ScreenRect FitOnScreen(const ScreenRect& window, const ScreenRect& screen);
