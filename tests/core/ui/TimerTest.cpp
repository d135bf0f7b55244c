/*
 * Exercises a timer that is not a scene component: the caller advances it by calling Tick with a
 * game speed. Init sets direction, start and maximum, Run starts it, and Tick then updates the
 * text and calls the two actions, one for value changes and one for the end. The fixture records
 * both, so a test can see the last value and how often the end was reported.
 */
#include "core/ui/Timer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        timer.InitActions([this](float value) { updates.push_back(value); }, [this] { ++downs; });
        timer.InitText(&text);
    }
    void TearDown() override { Platform::Time::Reset(); }

    void Run(int frames, float gameSpeed, float frameTime = 0.5f) {
        for (int i = 0; i < frames; ++i) {
            // Tick receives only a speed, so the frame's length must be set in Time beforehand.
            Platform::Time::BeginFrame(frameTime);
            timer.Tick(gameSpeed);
        }
    }

    Timer timer;
    Platform::Text text;
    std::vector<float> updates;
    int downs = 0;
};

TEST_F(TimerTest, CountingUpAtDoubleSpeedStopsAtItsMaximum) {
    // The first argument picks the direction: 1 counts up towards the maximum, 0 counts down from
    // the start value.
    timer.Init(1, 0.0f, 10.0f);
    timer.Run();
    // Nine frames of 0.5 s at speed 2 add 9, one short of the maximum.
    Run(9, 2.0f);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(text.text, "00:09");
    Run(1, 2.0f);  // 5 s
    EXPECT_EQ(timer.Current(), 10.0f);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(text.text, "00:10");
    Run(10, 2.0f);
    EXPECT_EQ(downs, 1);
}

TEST_F(TimerTest, CountingDownEndsAtZero) {
    timer.Init(0, 3.0f, 0.0f);
    timer.Run();
    // Seven frames are 3.5 s against a 3 s start, so the value must stop at 0 instead of reaching
    // -0.5.
    Run(7, 1.0f);
    EXPECT_EQ(timer.Current(), 0.0f);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(updates.back(), 0.0f);
    EXPECT_EQ(text.text, "00:00");
}

TEST_F(TimerTest, WithoutAMaximumItCountsUpForever) {
    // A maximum of 0 means no limit when counting up; 1000 frames of 0.5 s reach 500.
    timer.Init(1, 0.0f, 0.0f);
    timer.Run();
    Run(1000, 1.0f);
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(timer.Current(), 500.0f);
    EXPECT_EQ(downs, 0);
}

TEST_F(TimerTest, StandsStillWhilePausedOrScaledToZero) {
    timer.Init(0, 3.0f, 0.0f);
    Run(4, 1.0f);  // not running yet
    timer.Run();
    Platform::Time::timeScale(0.0f);
    Run(4, 1.0f);
    EXPECT_EQ(timer.Current(), 3.0f);
    EXPECT_EQ(timer.delta, 0.0f);
}

struct TimeCase {
    std::string name;
    float time;
    std::string shown;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerStringTest : public ::testing::TestWithParam<TimeCase> {};

// Seconds are rounded before the split into minutes, so 59.6 becomes 60 and shows 01:00 rather
// than 00:60. Halves go up, minutes may pass 99, and negative time shows as zero.
TEST_P(TimerStringTest, FormatsMinutesAndRoundedSeconds) {
    EXPECT_EQ(Timer::GetTimeString(GetParam().time), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Times, TimerStringTest,
                         ::testing::Values(TimeCase{"Zero", 0.0f, "00:00"},
                                           TimeCase{"MinuteAndFive", 65.4f, "01:05"},
                                           TimeCase{"RoundsUpToTheMinute", 59.6f, "01:00"},
                                           TimeCase{"HalfRoundsUp", 89.5f, "01:30"},
                                           TimeCase{"OverHundredMinutes", 6005.0f, "100:05"},
                                           TimeCase{"Negative", -5.0f, "00:00"}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace Orvel::Core::UIControls
