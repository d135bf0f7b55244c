/*
 * Exercises integer and float ranges that hold a value between zero and a maximum. Changing either
 * the value or the maximum clamps at once, and what was cut off is not remembered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ui/FloatRange.h"
#include "core/ui/IntRange.h"

namespace Orvel::Core::Helps {
namespace {

TEST(IntRangeTest, ValueStaysWithinZeroAndMaximum) {
    IntRange range;
    range.MaxValue(5);
    range.Value(7);
    EXPECT_EQ(range.Value(), 5);
    range.Value(-2);
    EXPECT_EQ(range.Value(), 0);
    range.Value(5);
    range.MaxValue(3);
    EXPECT_EQ(range.Value(), 3);
    range.MaxValue(10);
    EXPECT_EQ(range.Value(), 3) << "raising the maximum leaves the value alone";
}

// A negative value becomes 0 and is not then lowered to the maximum, so maximum -1 with value -3
// gives 0, while value 0 or 5 gives -1.
TEST(IntRangeTest, NegativeMaximumWinsOverNonNegativeValues) {
    struct Case {
        int maxValue;
        int value;
        int expected;
    };
    const Case cases[] = {{-1, 5, -1}, {-1, 0, -1}, {-1, -3, 0}, {0, 4, 0}, {4, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxValue << " value " << c.value);
        IntRange range;
        range.MaxValue(c.maxValue);
        range.Value(c.value);
        EXPECT_EQ(range.Value(), c.expected);
        // The constructor takes the maximum first and must clamp just as the setters do.
        EXPECT_EQ(IntRange(c.maxValue, c.value).Value(), c.expected);
    }
}

TEST(FloatRangeTest, ClampsLikeTheIntegerRange) {
    FloatRange range(2.5f, 3.0f);
    EXPECT_FLOAT_EQ(range.Value(), 2.5f);
    range.Value(-0.5f);
    EXPECT_FLOAT_EQ(range.Value(), 0.0f);
    range.Value(2.0f);
    range.MaxValue(1.5f);
    EXPECT_FLOAT_EQ(range.Value(), 1.5f);
    range.MaxValue(-1.0f);
    EXPECT_FLOAT_EQ(range.Value(), -1.0f);
}

TEST(FloatRangeTest, NotANumberBecomesZero) {
    FloatRange range(1.0f, 0.5f);
    // Comparisons with NaN are false, so a clamp built only on less-than and greater-than would
    // let it through.
    range.Value(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(range.Value(), 0.0f);
}

}  // namespace
}  // namespace Orvel::Core::Helps
