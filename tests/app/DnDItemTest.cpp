/*
 * Drags items within and between two lists by simulated touch, then compares the children of each
 * list and the log with what is expected. SetUp builds the lists and runs one frame so that the
 * layout gives the items their places, because the presses aim at those places. Drag leaves the
 * finger down, so a test can look at the drag halfway before it calls Release.
 */
#include "app/DnDItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "app/DnDArea.h"
#include "platform/CanvasGroup.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Log.h"

namespace Orvel::Core {
namespace {

// Two rows of 100-pixel items: "Top" holds A, B, C from the left; "Bottom" holds D.
class DnDItemTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        top = List("Top", 0, {"A", "B", "C"});
        bottom = List("Bottom", 300, {"D"});
        // Box puts the items of a list at one spot; after this frame A, B and C span 0 to 100, 100
        // to 200 and 200 to 300, so a press at x 250 finds C.
        driver.Step(1);  // lays the rows out
    }

    Platform::GameObject* List(const std::string& name, float y,
                               const std::vector<std::string>& items) {
        Platform::GameObject* list = Box(name, {0, y, 1000, 100});
        list->AddComponent<Platform::HorizontalLayoutGroup>()->childForceExpandWidth = false;
        list->AddComponent<DnDArea>();
        for (const std::string& item : items) {
            Platform::GameObject* object = Box(item, {0, y, 100, 100}, list);
            object->GetComponent<Platform::RectTransform>()->pivot = {0.5f, 0.5f};
            object->AddComponent<DnDItem>();
        }
        return list;
    }

    static std::vector<std::string> Names(const Platform::GameObject* list) {
        std::vector<std::string> names;
        for (const Platform::GameObject* child : list->children()) {
            names.push_back(child->name());
        }
        return names;
    }

    // Presses at `from`, moves past the drag threshold, then along `path`.
    void Drag(Platform::Vec2 from, const std::vector<Platform::Vec2>& path) {
        Press(from);
        MoveTo({from.x + 30, from.y});
        for (Platform::Vec2 at : path) {
            MoveTo(at);
        }
    }

    Platform::CaptureLog log;
    Platform::GameObject* top = nullptr;
    Platform::GameObject* bottom = nullptr;
};

struct DragCase {
    const char* name;
    Platform::Vec2 from;
    std::vector<Platform::Vec2> path;
    std::vector<std::string> top;
    std::vector<std::string> bottom;
    std::vector<std::string> lines;
};

class DnDItemCases : public DnDItemTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DnDItemCases, TheItemLandsWhereThePlaceholderShowed) {
    const DragCase& c = GetParam();
    Drag(c.from, c.path);
    Release();

    EXPECT_EQ(Names(top), c.top);
    EXPECT_EQ(Names(bottom), c.bottom);
    EXPECT_EQ(log.Texts(), c.lines);
    // Every item takes hits again, ready for the next drag.
    for (const char* name : {"A", "B", "C", "D"}) {
        EXPECT_TRUE(Platform::CanvasGroup::AllowsRaycasts(scene.Find(name))) << name;
    }
}

// The finger's x decides the place in the new list: at 20 it is left of D's middle at 50, so A
// comes before D. In dropped_outside no list receives the item, so nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Drags, DnDItemCases,
    ::testing::Values(
        DragCase{"past_the_last_item",
                 {50, 50},
                 {{900, 50}, {950, 50}},
                 {"B", "C", "A"},
                 {"D"},
                 {"A => Top"}},
        DragCase{
            "to_the_front", {250, 50}, {{120, 50}, {20, 50}}, {"C", "A", "B"}, {"D"}, {"C => Top"}},
        DragCase{"into_another_list",
                 {50, 50},
                 {{60, 200}, {20, 350}},
                 {"B", "C"},
                 {"A", "D"},
                 {"A => Bottom"}},
        // Let go over no list: back into its own list, where the placeholder stood.
        DragCase{"dropped_outside", {150, 50}, {{150, 1000}}, {"A", "B", "C"}, {"D"}, {}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(DnDItemTest, DuringTheDragAPlaceholderKeepsTheItemsPlace) {
    Platform::GameObject* a = scene.Find("A");
    Drag({50, 50}, {{230, 60}});  // left of C's middle

    EXPECT_EQ(a->parent(), canvas);
    // At x 230 the finger is past B's middle at 150 and short of C's at 250, so the placeholder
    // sits between them, while A itself hangs under the canvas and follows the finger.
    EXPECT_EQ(Names(top), (std::vector<std::string>{"B", "PlaceHolder", "C"}));
    EXPECT_EQ(a->GetComponent<Platform::RectTransform>()->ScreenPosition(),
              (Platform::Vec2{230, 60}));
    // The dragged item lies under the finger, so it lets raycasts through for the list below to be
    // hit.
    EXPECT_FALSE(a->GetComponent<Platform::CanvasGroup>()->blocksRaycasts);
    Release();
}

TEST_F(DnDItemTest, AnItemDestroyedMidDragLeavesNoGap) {
    Platform::GameObject* a = scene.Find("A");
    Drag({50, 50}, {{250, 60}});
    // The pointer must be treated as gone from here on, so the check below goes by names;
    // PlaceHolder would show up there if it outlived the item.
    scene.Destroy(a);
    driver.Step(1);
    Release();

    EXPECT_EQ(Names(top), (std::vector<std::string>{"B", "C"}));
}

}  // namespace
}  // namespace Orvel::Core
