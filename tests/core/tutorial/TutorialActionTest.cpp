/*
 * Checks that TutorialAction reports its actionID, seen through the stored stage, and that without
 * a TutorialManager it logs a warning instead.
 */
#include "core/tutorial/TutorialAction.h"

#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "platform/Log.h"

namespace TutorialTest {
namespace {

using Orvel::Core::Tutorial::TutorialAction;

TEST_F(TutorialFixture, ActivateReportsItsActionAndTheDefaultIsIgnored) {
    auto* action = scene.CreateObject("RollButton")->AddComponent<TutorialAction>();
    action->Activate();
    // The stage still reads -100, so the default actionID stored nothing.
    EXPECT_EQ(StoredStage(), -100);

    action->actionID = 1;
    action->Activate();
    EXPECT_EQ(StoredStage(), 1);
}

TEST(TutorialActionAlone, ActivateWithoutAManagerOnlyLogs) {
    // Uses its own scene rather than the fixture's, so the button is the only object in it.
    Platform::Scene scene;
    auto* action = scene.CreateObject("RollButton")->AddComponent<TutorialAction>();
    action->actionID = 0;
    Platform::CaptureLog log;
    action->Activate();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "TutorialAction: no TutorialManager in the scene"));
}

}  // namespace
}  // namespace TutorialTest
