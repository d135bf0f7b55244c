/*
 * Checks when the privacy policy panel appears and how accepting it is remembered. Start builds
 * one run of the game, and several runs share the preference store that SetUp installs, so the
 * stored answer is what passes from one to the next. The checker waits for its delay and then
 * either shows the panel or, with useEvent, raises onEnable. PolicyButton passes acceptance on to
 * AdsController, which is created when the scene has none.
 */
#include "core/ads/PolicyChecker.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/ads/AdsController.h"
#include "core/ads/PolicyButton.h"
#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {
namespace {

// Each start of the game is a new scene over the same store: a checker with a delay of 2
// seconds, its hidden policy panel and the panel's accept button. No controller is authored.
class PolicyCheckerTest : public ::testing::Test {
protected:
    struct Start {
        Platform::Scene scene;
        Platform::HeadlessDriver driver{scene};
        PolicyChecker* checker = nullptr;
        Platform::GameObject* panel = nullptr;
        PolicyButton* accept = nullptr;
        int events = 0;

        explicit Start(bool useEvent) {
            Platform::Time::Reset();
            // Lives until the constructor ends, so the panel, delay and mode are set before the
            // run begins.
            Platform::SceneBuild build(scene);
            panel = scene.CreateObject("Policy");
            accept = scene.CreateObject("Accept", panel)->AddComponent<PolicyButton>();
            panel->SetActive(false);
            checker = scene.CreateObject("Checker")->AddComponent<PolicyChecker>();
            checker->policyPanel = panel;
            checker->delay = 2.0f;
            checker->useEvent = useEvent;
            checker->onEnable.AddAuthoredListener([this] { ++events; });
        }
    };

    void SetUp() override {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
    }
    void TearDown() override { Platform::PreferenceStore::SetCurrent(nullptr); }
};

TEST_F(PolicyCheckerTest, ShownAfterTheDelayOnEveryStartUntilAccepted) {
    {
        // The inner block destroys this scene before the next one is built, as quitting the game
        // would.
        Start first(false);
        first.driver.Step();  // the checker's first frame
        first.driver.StepSeconds(1.9f);
        EXPECT_FALSE(first.panel->activeSelf());
        // 1.9 seconds were too short for the delay of 2, and these 0.2 bring the total to 2.1.
        first.driver.StepSeconds(0.2f);
        EXPECT_TRUE(first.panel->activeSelf());
        // Rejecting keeps the question open for the next start.
        AdsController::instance()->RejectGdprButton();
    }
    {
        Start second(false);
        second.driver.StepSeconds(2.2f);
        ASSERT_TRUE(second.panel->activeSelf());
        second.accept->Accept();
        // The default of -1 keeps a missing answer apart from a stored one.
        EXPECT_EQ(Platform::PreferenceStore::Current().GetInt("GDPR_Accepted", -1), 1);
    }
    Start third(false);
    // Well beyond the delay, so the panel stays hidden because of the stored answer and not for
    // lack of time.
    third.driver.StepSeconds(5.0f);
    EXPECT_FALSE(third.panel->activeSelf());
}

TEST_F(PolicyCheckerTest, WithTheEventThePanelIsLeftAlone) {
    Start start(true);
    start.driver.StepSeconds(3.0f);
    // Raised once, although the run goes on for about a second after the delay.
    EXPECT_EQ(start.events, 1);
    EXPECT_FALSE(start.panel->activeSelf());
}

TEST_F(PolicyCheckerTest, TheAcceptButtonCreatesAMissingController) {
    Platform::Scene scene;
    scene.CreateObject("Accept")->AddComponent<PolicyButton>()->Accept();
    ASSERT_NE(scene.Find("AdsController"), nullptr);
    // The acceptance reached the controller that the button had just created.
    EXPECT_TRUE(AdsController::instance()->check());
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem
