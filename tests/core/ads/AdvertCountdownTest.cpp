/*
 * Checks the number shown for the time left on an advert against whether that time ran out. Both
 * come from the same seconds, and the table sits on the edges where they could disagree.
 */
#include "core/ads/AdvertCountdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Orvel::Core::AdsSystem {
namespace {

// The shown count and the reward are one rule: 0 is shown exactly when closing pays.
TEST(AdvertCountdownTest, TheCountIsRoundedUpAndReadsZeroExactlyWhenItRanOut) {
    struct Case {
        float secondsLeft;
        int shown;
        bool ranOut;
    };
    const Case cases[] = {
        {5.0f, 5, false},
        {4.99f, 5, false},
        {1.0f, 1, false},
        {0.99f, 1, false},
        {1e-6f, 1, false},
        {0.0f, 0, true},
        {-0.01f, 0, true},
        {std::nanf(""), 0, true},
        {std::numeric_limits<float>::max(), std::numeric_limits<int>::max(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsLeft) + " seconds left");
        const AdvertCountdown countdown{c.secondsLeft};
        EXPECT_EQ(countdown.ShownSeconds(), c.shown);
        EXPECT_EQ(countdown.RanOut(), c.ranOut);
        EXPECT_EQ(countdown.ShownSeconds() == 0, countdown.RanOut());
    }
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem
