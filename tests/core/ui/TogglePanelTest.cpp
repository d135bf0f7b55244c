/*
 * Exercises a group of toggles that settles on a single selection about a second after one is
 * switched on. The first switch starts the wait, and the states at its end decide what is reported
 * through onSelect and what stays on. Reported ids are positions in the panel's list.
 */
#include "core/ui/TogglePanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Toggle.h"

namespace Orvel::Core::UIControls {
namespace {

class TogglePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Tabs");
        panel = root->AddComponent<TogglePanel>();
        for (int i = 0; i < 4; ++i) {
            panel->list.push_back(
                scene.CreateObject("Tab", root)->AddComponent<Platform::Toggle>());
        }
        panel->onSelect = [this](int id) { selected.push_back(id); };
    }

    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Platform::Toggle* toggle : panel->list) {
            states.push_back(toggle->isOn());
        }
        return states;
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.1f};
    TogglePanel* panel = nullptr;
    std::vector<int> selected;
};

TEST_F(TogglePanelTest, ASwitchedToggleIsSelectedAloneASecondLater) {
    panel->list[0]->isOn(true);
    driver.Step(1);
    panel->list[0]->isOn(false);  // ignored: the settle is pending
    panel->list[2]->isOn(true);
    driver.StepSeconds(0.5f);
    EXPECT_TRUE(selected.empty());

    // This brings the total to 1.3 s since the first switch, past the one-second wait; the check
    // above was at 0.6 s. Toggle 0 was off again by then, so only 2 is reported.
    driver.StepSeconds(0.7f);
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(panel->GetSelected(), (std::vector<int>{2}));

    // The settle's own switching starts no second settle.
    driver.StepSeconds(2.0f);
    EXPECT_EQ(selected, (std::vector<int>{2}));
}

// Reports come in list order, 1 and then 3, but only the last of them is left on.
TEST_F(TogglePanelTest, WithSeveralOnTheLastWinsAndEachIsReported) {
    panel->list[1]->isOn(true);
    panel->list[3]->isOn(true);
    driver.StepSeconds(1.2f);
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, true}));
}

}  // namespace
}  // namespace Orvel::Core::UIControls
