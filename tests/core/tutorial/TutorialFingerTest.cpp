/*
 * Drives TutorialFinger's animations with fixed time steps and checks the finger's position, scale
 * and sprite. Single moves must release the sprite at their end, looped ones must keep running,
 * and a destroyed finger must run no callback. The last test counts the frames that change the
 * scene, to show that endless animations move in steps yet arrive on time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TutorialFixture.h"
#include "platform/HeadlessDriver.h"
#include "platform/Tweens.h"

namespace TutorialTest {
namespace {

const std::vector<Platform::Vec3> kPath = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};

TEST_F(TutorialFixture, MoveAndTapPressesForTheMoveAndReleasesAtItsEnd) {
    finger->MoveAndTap(kPath, false);
    EXPECT_EQ(finger->image()->sprite, &pressedSprite);

    driver.StepSeconds(1.0f);
    // After one second the finger is at the path's first point; it reaches x = 10 by the end of
    // the second one.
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
    // Three seconds run past the two the move takes, so a surviving callback would have released
    // the sprite. The image is read through the object because the finger component is gone.
    driver.StepSeconds(3.0f);
    EXPECT_EQ(fingerObject->GetComponent<Platform::Image>()->sprite, &pressedSprite);
}

// Frames that change in the first second of a tween in steps of `step`: its start and one
// after each step's length.
int Steps(float step) {
    using Finger = Orvel::Core::Tutorial::TutorialFinger;
    // Rounds because a float quotient can fall just below a whole number. A duration of 1 with a
    // step of 0.25 would give 4 + 1 = 5.
    return static_cast<int>(std::lround(Finger::kDuration / step)) + 1;
}

TEST_F(TutorialFixture, TheEndlessAnimationsMoveInStepsAndKeepTheirTiming) {
    using Finger = Orvel::Core::Tutorial::TutorialFinger;
    struct Case {
        const char* name;
        void (*start)(Finger&);
        int mostChanges;  // of 60 frames of a sixtieth of a second
        // One second in, the end of the first leg, as without steps.
        float (*reading)(const Platform::GameObject&);
        float atOneSecond;
    };
    const Case cases[] = {
        {"tap",
         [](Finger& f) {
             f.Tap({0, 0, 0}, true);
         },
         Steps(Finger::kPulseStep), [](const Platform::GameObject& o) { return o.localScale.x; },
         1.2f},
        {"move", [](Finger& f) { f.MoveByPoints(kPath, true); }, Steps(Finger::kMoveStep),
         [](const Platform::GameObject& o) { return o.localPosition.x; }, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case's endless tween and undoes its scaling, so that its changes are
        // not counted here.
        Platform::Tweens::Cancel(fingerObject);
        fingerObject->localScale = {1, 1, 1};
        c.start(*finger);
        Platform::HeadlessDriver smooth(scene, 1.0f / 60.0f);
        int changes = 0;
        for (int frame = 0; frame < 60; ++frame) {
            smooth.Step();
            changes += scene.changedLastFrame() ? 1 : 0;
        }
        EXPECT_LE(changes, c.mostChanges);
        // The lower bound fails an animation that barely moves: with at most 11 changes, 8 to 11
        // pass.
        EXPECT_GE(changes, c.mostChanges - 3);
        EXPECT_NEAR(c.reading(*fingerObject), c.atOneSecond, 1e-3f);
    }
}

}  // namespace
}  // namespace TutorialTest
