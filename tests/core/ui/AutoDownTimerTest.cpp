/*
 * Steps a drain timer in frames of half a second and checks its slider, its fill image and its two
 * events. Twelve frames make a full run: two for the delay and ten for the drain.
 */
#include "core/ui/AutoDownTimer.h"

#include <gtest/gtest.h>

#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

// A bar and a fill image drained from the moment the timer is enabled.
class AutoDownTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Drain");
        timer = root->AddComponent<AutoDownTimer>();
        timer->slider = root->AddComponent<Platform::Slider>();
        timer->image = scene.CreateObject("Fill", root)->AddComponent<Platform::Image>();
        // Set, like the listeners below, before the scene build closes at the end of SetUp, so
        // that the enabling event is counted.
        timer->actionOnStart = true;
        timer->actionWhenEnabled.AddListener([this] { ++enabled; });
        timer->action.AddListener([this] { ++drained; });
        timer->ResetTimer();
    }
    // One test sets the time scale to 0; the clock is global, so it has to be reset for the tests
    // that follow.
    void TearDown() override { Platform::Time::Reset(); }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.5f};
    AutoDownTimer* timer = nullptr;
    int enabled = 0;
    int drained = 0;
};

TEST_F(AutoDownTimerTest, DrainsBothDisplaysAfterTheDelayAndFiresForEach) {
    EXPECT_EQ(enabled, 1);
    driver.Step(2);  // the 1 s delay
    EXPECT_EQ(timer->slider->value(), 1.0f);
    // Five frames are 2.5 s, half of the 5 s drain, so both displays stand at 0.5.
    driver.Step(5);
    EXPECT_FLOAT_EQ(timer->slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(timer->image->fillAmount(), 0.5f);
    EXPECT_EQ(drained, 0);
    driver.Step(5);
    EXPECT_EQ(timer->slider->value(), 0.0f);
    EXPECT_EQ(timer->image->fillAmount(), 0.0f);
    EXPECT_EQ(drained, 2);
}

TEST_F(AutoDownTimerTest, StandsStillWhileTheGameIsPaused) {
    Platform::Time::timeScale(0.0f);
    // Forty frames would be 20 s, far beyond the 6 s of a full run, if the timer ignored the time
    // scale.
    driver.Step(40);
    EXPECT_EQ(timer->slider->value(), 1.0f);
    EXPECT_EQ(drained, 0);
}

TEST_F(AutoDownTimerTest, StopCancelsTheDrainWithoutFiring) {
    // Two seconds are the delay and one second of draining, so the timer is stopped partway. The
    // 10 s that follow would be enough to finish and fire.
    driver.Step(4);
    timer->Stop();
    driver.Step(20);
    EXPECT_EQ(drained, 0);
    EXPECT_LT(timer->slider->value(), 1.0f);
    timer->ResetTimer();
    EXPECT_EQ(timer->slider->value(), 1.0f);
    EXPECT_EQ(timer->image->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace Orvel::Core::UIControls
