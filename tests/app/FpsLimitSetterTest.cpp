/*
 * Checks which frame rate and vertical sync setting FpsLimitSetter leaves in the global Time
 * state. SetUp starts from sync on and rate -1, so a change to either one is visible. TearDown
 * turns sync off and puts the rate back, since the state outlives a test.
 */
#include "app/FpsLimitSetter.h"

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::Core {
namespace {

class FpsLimitSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        Platform::Time::vSyncCount(1);
        Platform::Time::targetFrameRate(-1);
    }
    void TearDown() override {
        Platform::Time::vSyncCount(0);
        Platform::Time::targetFrameRate(-1);
    }

    FpsLimitSetter* Make(bool useLimit) {
        Platform::SceneBuild build(scene);
        auto* setter = scene.CreateObject("Fps")->AddComponent<FpsLimitSetter>();
        // The component acts on these fields without a frame being run, so they are set while
        // build is still in scope, not after Make returns.
        setter->useLimit = useLimit;
        setter->defaultLimit = 45;
        return setter;
    }

    Platform::Scene scene;
};

TEST_F(FpsLimitSetterTest, CreationAppliesTheDefaultOnlyWhenAsked) {
    Make(false);
    EXPECT_EQ(Platform::Application::targetFrameRate(), -1);
    EXPECT_EQ(Platform::Time::vSyncCount(), 1);

    Make(true);
    EXPECT_EQ(Platform::Application::targetFrameRate(), 45);
    EXPECT_EQ(Platform::Time::vSyncCount(), 0);
}

TEST_F(FpsLimitSetterTest, PresetsSetTheirRateAndTurnVSyncOff) {
    FpsLimitSetter* setter = Make(false);
    setter->Set120();
    EXPECT_EQ(Platform::Application::targetFrameRate(), 120);
    EXPECT_EQ(Platform::Time::vSyncCount(), 0);
    setter->Set30();
    EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
    setter->Set60();
    EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace Orvel::Core
