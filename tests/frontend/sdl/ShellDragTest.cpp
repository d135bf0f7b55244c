#include <gtest/gtest.h>

#include <string>

#include "frontend/sdl/ShellScene.h"
#include "match/PlayerTemplateElement.h"
#include "match/PlayerTemplateList.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"

namespace ShellTest {
namespace {

namespace ZC = Orvel::Game::ZoneControl;

Platform::Vec2 Centre(Platform::GameObject* object) {
    const Platform::Rect box = object->GetComponent<Platform::RectTransform>()->ScreenRect();
    return {box.x + box.width / 2.0f, box.y + box.height / 2.0f};
}

// A finger that presses, moves in small steps and lifts, one frame per step.
void Drag(ShellScene& run, Platform::Vec2 from, Platform::Vec2 to) {
    Platform::Input::BeginTouch(1, from);
    run.driver.Step(1);
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        Platform::Input::MoveTouch(1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        run.driver.Step(1);
    }
    Platform::Input::EndTouch(1);
    run.driver.Step(2);
}

const ZC::PlayerTemplate* Held(ShellScene& run, const std::string& slot) {
    return run.scene.Find(slot)->GetComponent<ZC::PlayerTemplateElement>()->playerTemplate;
}

// A look dragged from the picker onto a player's slot goes into that slot, whichever slot
// opened the picker, and the picker closes as after a tap; the dragged cell is back in its row.
TEST(ShellDragTest, ALookDraggedOntoASlotGoesIntoThatSlot) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("savedTotal", 3);
    store.SetInt("savedSplit", 1);
    ShellScene run(store);
    Platform::Input::Reset();
    run.Press("CustomGameButton");
    ASSERT_TRUE(run.Shown("ConfigScreen"));
    const ZC::PlayerTemplate* first = Held(run, "Slot 1");
    const ZC::PlayerTemplate* third = Held(run, "Slot 3");
    run.Press("Slot 1");
    Platform::GameObject* picker = run.scene.Find("TemplatePicker");
    ASSERT_NE(picker, nullptr);
    Platform::GameObject* content = picker->FindChild("Content");
    // A shown cell holding a look no slot has.
    Platform::GameObject* cell = nullptr;
    for (Platform::GameObject* child : content->children()) {
        const auto* element = child->GetComponent<ZC::PlayerTemplateElement>();
        if (child->activeSelf() && element && element->playerTemplate &&
            element->playerTemplate != run.game.templateList->empty) {
            cell = child;
            break;
        }
    }
    ASSERT_NE(cell, nullptr);
    const ZC::PlayerTemplate* look =
        cell->GetComponent<ZC::PlayerTemplateElement>()->playerTemplate;
    const std::size_t cells = content->childCount();

    Drag(run, Centre(cell), Centre(run.scene.Find("Slot 3")));

    EXPECT_EQ(Held(run, "Slot 3"), look);
    EXPECT_NE(third, look);
    EXPECT_EQ(Held(run, "Slot 1"), first);
    EXPECT_FALSE(picker->activeSelf());
    EXPECT_EQ(cell->parent(), content);
    EXPECT_EQ(content->childCount(), cells);
    Platform::Input::Reset();
}

}  // namespace
}  // namespace ShellTest
