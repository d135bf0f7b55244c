/*
 * Checks when AdsChecker looks for adverts by counting its two events; here each check reports
 * them unavailable. Make builds one checker with the wanted triggers, and the driver advances half
 * a second per frame.
 */
#include "core/ads/AdsChecker.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {
namespace {

class AdsCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Time::Reset(); }

    AdsChecker* Make(bool onStart, bool whenEnabled, bool autoCheck, float step = 5.0f) {
        // The build ends on return, after the fields and listeners are set, so the check made on
        // enabling already sees them.
        Platform::SceneBuild build(scene);
        checker = scene.CreateObject("Checker")->AddComponent<AdsChecker>();
        checker->checkOnStart = onStart;
        checker->checkWhenEnabled = whenEnabled;
        checker->autoCheck = autoCheck;
        checker->timeStepToSave = step;
        checker->onAdsUnavailable.AddAuthoredListener([this] { ++unavailable; });
        checker->onAdsAvailable.AddAuthoredListener([this] { ++available; });
        return checker;
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.5f};
    AdsChecker* checker = nullptr;
    int unavailable = 0;
    int available = 0;
};

TEST_F(AdsCheckerTest, AdvertsAreReportedUnavailableAtEachKindOfCheck) {
    Make(true, true, false);
    EXPECT_EQ(unavailable, 1);  // enabled
    driver.Step();
    EXPECT_EQ(unavailable, 2);  // first frame
    // Enabling again checks again, but the first-frame check is not repeated.
    checker->gameObject()->SetActive(false);
    checker->gameObject()->SetActive(true);
    EXPECT_EQ(unavailable, 3);
    checker->Check();
    EXPECT_EQ(unavailable, 4);
    EXPECT_FALSE(checker->check());
    EXPECT_EQ(available, 0);
}

TEST_F(AdsCheckerTest, TheAutomaticCheckRunsEveryStepOfGameTime) {
    Make(false, false, true, 2.0f);
    driver.Step();  // the first frame starts the wait
    EXPECT_EQ(unavailable, 0);
    driver.Step(3);
    EXPECT_EQ(unavailable, 0);
    driver.Step();  // 2 seconds
    EXPECT_EQ(unavailable, 1);
    // Four more seconds at a step of two add two checks, 1 + 2 = 3.
    driver.Step(8);
    EXPECT_EQ(unavailable, 3);
}

TEST_F(AdsCheckerTest, AStepOfZeroChecksOncePerFrame) {
    Make(false, false, true, 0.0f);
    driver.Step(5);
    // The first frame may do no more than start the wait, so four and five checks both pass.
    EXPECT_GE(unavailable, 4);
    EXPECT_LE(unavailable, 5);
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem
