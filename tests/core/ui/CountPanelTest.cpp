/*
 * Checks how a count panel turns a number into a row of shown, coloured or replaced objects. The
 * tests set a behaviour, change the count or its maximum through the panel, and read the row back
 * by index. Indexes below the count are on and the rest are off, whichever way the behaviour
 * displays that.
 */
#include "core/ui/CountPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace Orvel::Core::UIControls {
namespace {

// A panel with a row of three images and a counter of actionZero calls.
class CountPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneBuild build(scene);
        root = scene.CreateObject("Lives");
        panel = root->AddComponent<CountPanel>();
        for (int i = 0; i < 3; ++i) {
            Platform::GameObject* icon = scene.CreateObject("Life" + std::to_string(i), root);
            icon->AddComponent<Platform::Image>();
            panel->objects.emplace_back(icon);
        }
        panel->countValue.MaxValue(3);
        panel->actionZero.AddAuthoredListener([this] { ++zeros; });
    }

    // Reads each object's own active flag in row order, so a hidden parent would not affect the
    // result.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& object : panel->objects) {
            shown.push_back(object->activeSelf());
        }
        return shown;
    }

    // Dereferences the Image without a check, so the row must consist of objects that have one, as
    // the icons from SetUp do.
    std::vector<const Platform::Sprite*> Sprites() const {
        std::vector<const Platform::Sprite*> sprites;
        for (const auto& object : panel->objects) {
            sprites.push_back(object->GetComponent<Platform::Image>()->sprite);
        }
        return sprites;
    }

    Platform::Scene scene;
    Platform::GameObject* root = nullptr;
    CountPanel* panel = nullptr;
    int zeros = 0;
};

TEST_F(CountPanelTest, SetCountClampsToTheRowAndReportsZeroTwice) {
    panel->SetCount(5);
    EXPECT_EQ(panel->count(), 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(zeros, 0);

    panel->SetCount(-1);
    EXPECT_EQ(panel->count(), 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(zeros, 2);

    // The plain setter reports zero once where SetCount reports it twice, and it does so even
    // though the count was 0 already.
    panel->count(0);
    EXPECT_EQ(zeros, 3);
}

TEST_F(CountPanelTest, AddCountOutsideTheRangeChangesNothing) {
    panel->SetCount(3);
    // With a count of 3 a refresh would switch this object on again, so its staying hidden proves
    // that the refused call did not redraw the row.
    panel->objects[2]->SetActive(false);  // a display that no update may touch
    panel->AddCount(1);
    EXPECT_EQ(panel->count(), 3);
    EXPECT_FALSE(panel->objects[2]->activeSelf());

    panel->AddCount(-2);
    EXPECT_EQ(panel->count(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // 1 - 2 is below zero, so the call is refused and the count stays 1; SetCount would clamp to 0
    // instead.
    panel->AddCount(-2);
    EXPECT_EQ(panel->count(), 1);
}

TEST_F(CountPanelTest, LoweringTheMaximumClampsAndShowsByActivation) {
    panel->behaviour = CountPanel::Behaviour::ChangeSprite;
    panel->SetCount(3);
    // The count falls from 3 to 1 with the maximum. The objects beyond it are deactivated although
    // the behaviour is set to change sprites, and they stay in the row.
    panel->countMax(1);
    EXPECT_EQ(panel->count(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(CountPanelTest, SetSpritesWithoutAnOffSpriteShowsTheSameSpriteEverywhere) {
    Platform::Sprite life;
    Platform::Sprite other;
    panel->behaviour = CountPanel::Behaviour::ChangeSprite;
    panel->SetCount(2);
    panel->SetSprites(&life, nullptr);
    EXPECT_EQ(Sprites(), (std::vector<const Platform::Sprite*>{&life, &life, &life}));

    // With a count of 2, indexes 0 and 1 get the first sprite and index 2 the second.
    panel->SetSprites(&life, &other);
    EXPECT_EQ(Sprites(), (std::vector<const Platform::Sprite*>{&life, &life, &other}));
}

TEST_F(CountPanelTest, ChangeColorColoursBelowAndAtOrAboveTheCount) {
    panel->behaviour = CountPanel::Behaviour::ChangeColor;
    panel->colorOn = Platform::Color{0, 1, 0, 1};
    panel->colorOff = Platform::Color{1, 0, 0, 1};
    panel->SetCount(1);
    EXPECT_EQ(panel->objects[0]->GetComponent<Platform::Image>()->color, panel->colorOn);
    EXPECT_EQ(panel->objects[1]->GetComponent<Platform::Image>()->color, panel->colorOff);
    EXPECT_EQ(panel->objects[2]->GetComponent<Platform::Image>()->color, panel->colorOff);
}

TEST_F(CountPanelTest, SpawnActiveGrowsTheRowFromTheTemplate) {
    Platform::GameObject* lifeTemplate = scene.CreateObject("Life");
    // Empties the row only; the three icons remain children of the panel, so the objects counted
    // below are all spawned ones.
    panel->objects.clear();
    panel->behaviour = CountPanel::Behaviour::SpawnActive;
    panel->objectTemplate = lifeTemplate;
    int rowChanges = 0;
    panel->onChangeCountObjects.AddListener([&] { ++rowChanges; });

    // The row is filled up to the maximum of 3, not to the count of 1; the count decides only how
    // many are active.
    panel->SetCount(1);
    ASSERT_EQ(panel->objects.size(), 3u);
    std::vector<std::string> names;
    for (const auto& object : panel->objects) {
        names.push_back(object->name());
        EXPECT_EQ(object->parent(), root);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Life (1)", "Life (2)", "Life (3)"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(rowChanges, 2);

    // A destroyed object is dropped and replaced; the row never holds more than the maximum.
    scene.Destroy(panel->objects[1].get());
    scene.FlushDestroyed();
    panel->SetCount(3);
    ASSERT_EQ(panel->objects.size(), 3u);
    // The survivors Life (1) and Life (3) move up and the replacement goes to the end. Its number
    // starts again at 1, so names in the row can repeat and must not be used as keys.
    EXPECT_EQ(panel->objects[2]->name(), "Life (1)");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(CountPanelTest, SpawnActiveWithoutATemplateShowsTheRowItHas) {
    panel->behaviour = CountPanel::Behaviour::SpawnActive;
    // The maximum asks for five objects, but with nothing to copy the row stays at three and the
    // count of 2 is shown on those.
    panel->countValue.MaxValue(5);
    panel->SetCount(2);
    EXPECT_EQ(panel->objects.size(), 3u);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
}

TEST_F(CountPanelTest, AddChildrenTakesEveryDescendantInHierarchyOrder) {
    Platform::GameObject* nested = scene.CreateObject("Nested", panel->objects[0].get());
    // Depth first, the descendants are Life0, Nested, Life1, Life2, and the row ends up holding
    // them from last to first. Four entries mean that the three icons already in the row are not
    // listed twice.
    panel->AddChildren(true);
    ASSERT_EQ(panel->objects.size(), 4u);
    EXPECT_EQ(panel->objects[0]->name(), "Life2");
    EXPECT_EQ(panel->objects[2].get(), nested);
    EXPECT_EQ(panel->objects[3]->name(), "Life0");
}

}  // namespace
}  // namespace Orvel::Core::UIControls
