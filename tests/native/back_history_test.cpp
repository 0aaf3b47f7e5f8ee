// "Back": the places left by jumps, taken back newest first, several deep.
#include "back_history.h"

#include <gtest/gtest.h>

namespace {

TEST(BackHistory, TakesThePlacesBackNewestFirst) {
    BackHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.TakeBack(), -1);
    history.Left(10, 40);
    history.Left(40, 200);
    history.Left(200, 6);
    EXPECT_EQ(history.Depth(), 3);
    EXPECT_EQ(history.TakeBack(), 200);
    EXPECT_EQ(history.TakeBack(), 40);
    EXPECT_EQ(history.TakeBack(), 10);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.TakeBack(), -1);
}

TEST(BackHistory, AJumpToTheSamePlaceLeavesNothing) {
    BackHistory history;
    history.Left(12, 12);
    history.Left(-1, 12);
    EXPECT_FALSE(history.CanGoBack());
    history.Left(12, 30);
    history.Left(12, 50);  // back at 12 first, then off again: one step back to it
    EXPECT_EQ(history.Depth(), 1);
}

TEST(BackHistory, DropsTheOldestWhenFull) {
    BackHistory history;
    for (int i = 0; i < BackHistory::kDepth + 5; i++) history.Left(i * 2, i * 2 + 1);
    EXPECT_EQ(history.Depth(), BackHistory::kDepth);
    int last = -1;
    while (history.CanGoBack()) last = history.TakeBack();
    EXPECT_EQ(last, 5 * 2) << "the five oldest places were dropped";
    history.Left(4, 8);
    history.Clear();
    EXPECT_FALSE(history.CanGoBack());
}

}  // namespace
