// A window moved and cut to lie wholly on the screen (the help viewer's place).
#include "screen_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, WindowsComeWhollyOntoTheScreen) {
    const ScreenRect screen = {0, 0, 800, 600};
    struct {
        ScreenRect window, fitted;
        const char* what;
    } cases[] = {
        {{100, 50, 500, 400}, {100, 50, 500, 400}, "already on the screen: left alone"},
        {{300, 20, 1100, 540}, {0, 20, 800, 540}, "off the right edge and as wide as the screen"},
        {{500, 20, 1000, 500}, {300, 20, 800, 500}, "off the right edge: moved left"},
        {{-40, -10, 200, 300}, {0, 0, 240, 310}, "off the top left: moved in"},
        {{100, 400, 300, 800}, {100, 200, 300, 600}, "off the bottom: moved up"},
        {{-100, -100, 1000, 900}, {0, 0, 800, 600}, "larger than the screen: cut to it"},
        {{0, 0, 800, 600}, {0, 0, 800, 600}, "exactly the screen"},
        {{10, 10, 10, 10}, {10, 10, 10, 10}, "empty"},
    };
    for (const auto& c : cases) {
        ScreenRect got = FitOnScreen(c.window, screen);
        EXPECT_EQ(got.left, c.fitted.left) << c.what;
        EXPECT_EQ(got.top, c.fitted.top) << c.what;
        EXPECT_EQ(got.right, c.fitted.right) << c.what;
        EXPECT_EQ(got.bottom, c.fitted.bottom) << c.what;
    }
    // A work area that does not start at 0 (a task bar at the top).
    ScreenRect got = FitOnScreen({100, 0, 900, 500}, {0, 30, 800, 600});
    EXPECT_EQ(got.left, 0);
    EXPECT_EQ(got.top, 30);
    EXPECT_EQ(got.right, 800);
    EXPECT_EQ(got.bottom, 530);
}

}  // namespace
