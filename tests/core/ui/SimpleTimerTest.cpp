/*
 * Exercises a countdown that writes whole seconds to the text on its own object and raises an
 * event when time runs out, once or on each lap. SetTimer starts it, and Run steps the scene in
 * 0.25 s frames while collecting the distinct texts in order.
 */
#include "core/ui/SimpleTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

// A timer on an object whose own text it finds by itself.
class SimpleTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Countdown");
        text = root->AddComponent<Platform::Text>();
        timer = root->AddComponent<SimpleTimer>();
        timer->eventTimeOut.AddListener([this] { ++fired; });
    }
    void TearDown() override { Platform::Time::Reset(); }

    // The texts shown frame by frame, each change once.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            // Repeats are dropped only when adjacent, so a text that comes back later is listed
            // again.
            if (shown.empty() || shown.back() != text->text) {
                shown.push_back(text->text);
            }
        }
        return shown;
    }

    Platform::Scene scene;
    // Declared after the scene it drives, so it is built later and destroyed earlier.
    Platform::HeadlessDriver driver{scene, 0.25f};
    Platform::Text* text = nullptr;
    SimpleTimer* timer = nullptr;
    int fired = 0;
};

TEST_F(SimpleTimerTest, CountsWholeSecondsDownAndFiresOnce) {
    timer->SetTimer(3.0f, true, false);
    // Forty frames are 10 s, well past the 3 s needed, so a second firing would show up in the
    // count.
    EXPECT_EQ(Run(40), (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isWork);
    EXPECT_EQ(timer->timeCurrent, 0.0f);
}

TEST_F(SimpleTimerTest, ALoopedTimerFiresEveryLap) {
    timer->SetTimer(3.0f, true, true);
    // A lap is 12 frames of countdown plus one at zero, so 40 frames hold three laps of 13.
    Run(40);  // 10 s; a lap is 3 s and the tick at zero
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(timer->isWork);
}

TEST_F(SimpleTimerTest, StandsStillWhileTheGameIsPaused) {
    timer->SetTimer(3.0f, true, false);
    Platform::Time::timeScale(0.0f);
    Run(40);
    EXPECT_EQ(timer->timeCurrent, 3.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(SimpleTimerTest, ARestartAfterDeActiveShowsItsFirstValue) {
    timer->SetTimer(3.0f, true, false);
    Run(2);
    // DeActive blanks the text, so the restart has to write its first value again.
    timer->DeActive();
    EXPECT_EQ(text->text, "");
    timer->SetTimer(3.0f, true, false);
    Run(1);
    EXPECT_EQ(text->text, "3");
}

}  // namespace
}  // namespace Orvel::Core::UIControls
