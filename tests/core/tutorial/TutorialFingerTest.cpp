#include <gtest/gtest.h>

#include <vector>

#include "TutorialFixture.h"
#include "platform/Tweens.h"

namespace TutorialTest {
namespace {

const std::vector<Platform::Vec3> kPath = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};

TEST_F(TutorialFixture, MoveAndTapPressesForTheMoveAndReleasesAtItsEnd) {
    finger->MoveAndTap(kPath, false);
    EXPECT_EQ(finger->image()->sprite, &pressedSprite);

    driver.StepSeconds(1.0f);
    EXPECT_EQ(fingerObject->localPosition, (Platform::Vec3{0, 0, 0}));
    driver.StepSeconds(1.0f);
    EXPECT_NEAR(fingerObject->localPosition.x, 10.0f, 1e-3f);
    EXPECT_EQ(finger->image()->sprite, &unpressedSprite);
    EXPECT_FALSE(Platform::Tweens::IsTweening(fingerObject));
}

TEST_F(TutorialFixture, LoopedMoveAndTapStaysPressed) {
    finger->MoveAndTap(kPath, true);
    driver.StepSeconds(5.0f);
    EXPECT_EQ(finger->image()->sprite, &pressedSprite);
    EXPECT_TRUE(Platform::Tweens::IsTweening(fingerObject));
}

TEST_F(TutorialFixture, AFingerDestroyedMidMoveRunsNoCallback) {
    finger->MoveAndTap(kPath, false);
    scene.Destroy(finger);
    scene.FlushDestroyed();
    driver.StepSeconds(3.0f);
    EXPECT_EQ(fingerObject->GetComponent<Platform::Image>()->sprite, &pressedSprite);
}

}  // namespace
}  // namespace TutorialTest
