/*
 * Follows one toggle button from its first frame through a switch and a display-only change,
 * comparing its sprite, its flag and the order of its events.
 */
#include "core/ui/ButtonToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace Orvel::Core::UIControls {
namespace {

TEST(ButtonToggleTest, ShowsItsStateOnTheFirstFrameAndSwitches) {
    Platform::Scene scene;
    Platform::Sprite on;
    Platform::Sprite off;
    std::vector<std::string> events;
    ButtonToggle* button = nullptr;
    Platform::Image* image = nullptr;
    {
        // The inner block closes the build before the first frame, with sprites, flag and
        // listeners already in place; listeners added later would miss the event of the starting
        // state.
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Sound");
        image = root->AddComponent<Platform::Image>();
        button = root->AddComponent<ButtonToggle>();
        button->on = &on;
        button->off = &off;
        button->active = true;
        button->eventOn.AddAuthoredListener([&] { events.push_back("on"); });
        button->eventOff.AddAuthoredListener([&] { events.push_back("off"); });
    }
    Platform::HeadlessDriver(scene).Step(1);
    EXPECT_EQ(image->sprite, &on);
    EXPECT_EQ(events, (std::vector<std::string>{"on"}));

    // Switch flips the flag and then shows the new state, which fires the matching event. SwitchTo
    // does only the showing, so the event list grows by one in both cases.
    button->Switch();
    EXPECT_FALSE(button->active);
    EXPECT_EQ(image->sprite, &off);

    button->SwitchTo(true);  // shows a state without taking it
    EXPECT_FALSE(button->active);
    EXPECT_EQ(image->sprite, &on);
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off", "on"}));
}

}  // namespace
}  // namespace Orvel::Core::UIControls
