#include "model/PressGesture.h"

#include <gtest/gtest.h>

namespace ZoneControl::Model {
namespace {

// A wobble inside the slop is still a tap; one step past it makes a drag for good.
TEST(PressGestureTest, StaysATapUntilThePointerLeavesTheSlop) {
    PressGesture press{100.0f, 200.0f, 10.0f};
    EXPECT_FALSE(press.Move(106.0f, 208.0f));  // 10 pixels away: on the edge
    EXPECT_FALSE(press.Move(100.0f, 200.0f));
    EXPECT_TRUE(press.Move(100.0f, 211.0f));
    EXPECT_TRUE(press.Move(100.0f, 200.0f));  // back where it began, still a drag
}

TEST(PressGestureTest, TheSlopScalesWithTheScreen) {
    EXPECT_FLOAT_EQ(TapSlop(12.0f, 1080, 1920), 12.0f);
    EXPECT_FLOAT_EQ(TapSlop(12.0f, 540, 960), 6.0f);
    EXPECT_FLOAT_EQ(TapSlop(12.0f, 1280, 720), 8.0f);  // landscape: the shorter side
    EXPECT_GT(TapSlop(12.0f, 0, 0), 0.0f);
}

}  // namespace
}  // namespace ZoneControl::Model
