#include <gtest/gtest.h>

#include <string>

#include "frontend/sdl/ShellScene.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace ShellTest {
namespace {

// Holding the settings' title opens the log over the game in a debug build; a player's build
// has neither the gesture nor the panel.
TEST(ShellConsoleTest, HoldingTheSettingsTitleOpensTheLogInDebugBuildsOnly) {
    for (const bool debug : {true, false}) {
        Platform::Application::SetDebugBuildForTests(debug);
        Platform::MemoryPreferenceStore store;
        ShellScene run(store);
        run.Press("SettingsButton");
        ASSERT_TRUE(run.Shown("SettingsScreen"));
        bool found = false;
        for (auto* box :
             run.scene.FindAll<Platform::RectTransform>(Platform::FindInactive::Include)) {
            found = found || box->gameObject()->name() == "DebugPanel" ||
                    box->gameObject()->name() == "ConsoleGesture";
        }
        if (!debug) {
            EXPECT_FALSE(found);
            continue;
        }
        Platform::GameObject* panel = run.Element("DebugPanel");
        EXPECT_FALSE(panel->activeSelf());
        const Platform::Rect box =
            run.Element("ConsoleGesture")->GetComponent<Platform::RectTransform>()->ScreenRect();
        const Platform::Vec2 at{box.x + box.width / 2.0f, box.y + box.height / 2.0f};
        Platform::Log::Info("a line for the console");
        // A short tap does nothing; a hold of two seconds (frames of 0.1 s) opens the log.
        Platform::Input::BeginTouch(1, at);
        run.driver.Step(2);
        Platform::Input::EndTouch(1);
        run.driver.Step(2);
        EXPECT_FALSE(panel->activeSelf());
        Platform::Input::BeginTouch(1, at);
        run.driver.Step(20);
        Platform::Input::EndTouch(1);
        run.driver.Step(2);
        ASSERT_TRUE(panel->activeSelf());
        const std::string& shown = panel->FindChild("Lines")->GetComponent<Platform::Text>()->text;
        EXPECT_NE(shown.find("a line for the console"), std::string::npos) << shown;
        Platform::Input::Reset();
    }
    Platform::Application::SetDebugBuildForTests(std::nullopt);
}

}  // namespace
}  // namespace ShellTest
