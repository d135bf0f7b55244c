/*
 * Exercises a bar that shows a current value against a maximum in a slider and as
 * "current/maximum" text, with the current value clamped to the maximum.
 */
#include "core/ui/StatBar.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Core::UIControls {
namespace {

TEST(StatBarTest, CurrentIsClampedToTheMaximumInBarAndText) {
    Platform::Scene scene;
    StatBar* bar = nullptr;
    {
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Bar");
        bar = root->AddComponent<StatBar>();
        bar->slider = root->AddComponent<Platform::Slider>();
        bar->text = scene.CreateObject("Label", root)->AddComponent<Platform::Text>();
    }
    bar->SetMax(10);
    bar->SetCurrent(12);
    EXPECT_EQ(bar->slider->normalizedValue(), 1.0f);
    EXPECT_EQ(bar->text->text, "10/10");

    bar->SetCurrent(2.5f);
    EXPECT_EQ(bar->text->text, "2.5/10");

    // A disabled text is left as it was, so it keeps 2.5 although the current value moves to 3.
    bar->text->enabled(false);
    bar->SetCurrent(3);
    EXPECT_EQ(bar->text->text, "2.5/10");
}

}  // namespace
}  // namespace Orvel::Core::UIControls
