/*
 * Holds and taps a corner element in simulated time and checks whether the panel and the console
 * open or close. The first opening takes a hold of more than one second. After that, short taps
 * toggle both.
 */
#include "app/DubugConsoleOpenner.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/DebugConsole.h"

namespace Orvel::Core {
namespace {

// A corner element that opens a hidden console panel after a one-second hold.
class DubugConsoleOpennerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = Box("DebugPanel", {0, 500, 1080, 1000});
        panel->SetActive(false);
        opener = Box("Corner", {0, 0, 100, 100})->AddComponent<DubugConsoleOpenner>();
        opener->timeToAction = 1.0f;
        opener->debugPanel = panel;
        opener->console = &console;
    }

    void Hold(float seconds) {
        Press({50, 50});
        // Press has already run one frame of 0.1 seconds, so Hold(1.3f) steps another 1.2.
        driver.StepSeconds(seconds - driver.frameTime);
        Release();
    }

    Platform::DebugConsole console;
    Platform::GameObject* panel = nullptr;
    DubugConsoleOpenner* opener = nullptr;
};

TEST_F(DubugConsoleOpennerTest, ALongHoldShowsThePanelAndThenEveryTapTogglesIt) {
    Hold(1.3f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(console.isOpen());

    Hold(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(console.isOpen());

    Hold(0.2f);
    EXPECT_TRUE(panel->activeSelf());
}

// Together the two holds make 1.2 seconds, above the limit of 1, so the time must start again with
// each press.
TEST_F(DubugConsoleOpennerTest, ShortHoldsDoNotAddUp) {
    Hold(0.6f);
    Hold(0.6f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(console.isOpen());
}

TEST_F(DubugConsoleOpennerTest, WithoutAPanelTheConsoleItselfToggles) {
    opener->debugPanel = nullptr;
    Hold(1.3f);
    EXPECT_TRUE(console.isOpen());
    Hold(0.2f);
    EXPECT_FALSE(console.isOpen());
}

}  // namespace
}  // namespace Orvel::Core
