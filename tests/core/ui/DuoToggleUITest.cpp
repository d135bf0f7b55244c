/*
 * Exercises a switch made of two buttons, of which one is shown at a time. Pressing the shown
 * button reports the new state through an event and swaps the buttons, while SetValue swaps them
 * silently. The listeners append to one list, so the tests check both the order and the number of
 * reports.
 */
#include "core/ui/DuoToggleUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Scene.h"

namespace Orvel::Core::UIControls {
namespace {

class DuoToggleUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Switch");
        toggle = root->AddComponent<DuoToggleUI>();
        toggle->btnOn = scene.CreateObject("On", root)->AddComponent<Platform::Button>();
        toggle->btnOff = scene.CreateObject("Off", root)->AddComponent<Platform::Button>();
        toggle->onSetOn.AddAuthoredListener([this] { events.push_back("on"); });
        toggle->onSetOff.AddAuthoredListener([this] { events.push_back("off"); });
    }

    bool OnShown() const { return toggle->btnOn->gameObject()->activeSelf(); }
    bool OffShown() const { return toggle->btnOff->gameObject()->activeSelf(); }

    Platform::Scene scene;
    DuoToggleUI* toggle = nullptr;
    std::vector<std::string> events;
};

TEST_F(DuoToggleUITest, TappingTheShownButtonReportsAndFlips) {
    toggle->SetValue(true);
    // The shown button stands for the current state, so pressing the "on" button reports "off".
    toggle->btnOn->Press();
    EXPECT_EQ(events, (std::vector<std::string>{"off"}));
    EXPECT_FALSE(OnShown());
    EXPECT_TRUE(OffShown());

    toggle->btnOff->Press();
    EXPECT_EQ(events, (std::vector<std::string>{"off", "on"}));
    EXPECT_TRUE(OnShown());
    EXPECT_FALSE(OffShown());
}

TEST_F(DuoToggleUITest, SetValueShowsWithoutReporting) {
    toggle->SetValue(false);
    EXPECT_FALSE(OnShown());
    EXPECT_TRUE(OffShown());
    toggle->SetValue(true);
    EXPECT_TRUE(OnShown());
    EXPECT_FALSE(OffShown());
    EXPECT_TRUE(events.empty());
}

TEST_F(DuoToggleUITest, ADestroyedSwitchLeavesItsButtonsInert) {
    Platform::Button* on = toggle->btnOn;
    toggle->SetValue(true);
    // Detaching comes before Destroy because a child would be destroyed together with its parent.
    on->gameObject()->SetParent(nullptr);  // the button outlives the switch
    scene.Destroy(toggle->gameObject());
    scene.FlushDestroyed();
    on->Press();
    EXPECT_TRUE(events.empty());
    // The zero count shows that the switch removed its own click handler, which the empty event
    // list alone would not prove.
    EXPECT_EQ(on->onClick.RuntimeCount(), 0u);
}

}  // namespace
}  // namespace Orvel::Core::UIControls
