#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SceneSteps.h"
#include "board/MapManager.h"
#include "match/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

using namespace ZoneControl::Scenes;

namespace {

struct WindowShape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.name;
}

class ScreenFitTest : public ::testing::TestWithParam<WindowShape> {
protected:
    void TearDown() override {
        Platform::Screen::SetSize(1080, 1920);
        Platform::PreferenceStore::SetCurrent(nullptr);
    }
};

bool Inside(const Platform::Rect& inner, const Platform::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Describe(const Platform::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

// The window changes its shape after the scene was built (as a resized window does): on the
// next frame the whole board and every control of the match screen are on the screen, and the
// board is clear of the controls.
TEST_P(ScreenFitTest, TheMatchScreenAndTheBoardFitTheWindowWithoutOverlapping) {
    const WindowShape shape = GetParam();
    Platform::MemoryPreferenceStore store;
    store.SetInt("savedMapSize", 3);
    Platform::Time::Reset();
    Platform::Random::Seed(1);
    Platform::Screen::SetSize(1080, 1920);
    Platform::Scene scene;
    GameScene game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
    game.playerManager->configAutoDices(false);  // the roll button shows
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);
    game.flow->StartFastMatch();
    ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "MatchScreen"));
    Platform::Screen::SetSize(shape.width, shape.height);
    driver.Step(1);

    const Platform::Rect screen{0.0f, 0.0f, static_cast<float>(shape.width),
                                static_cast<float>(shape.height)};
    const float side = static_cast<float>(game.map->mapSize.x);
    const Platform::Vec3 low = game.camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const Platform::Vec3 high = game.camera->WorldToScreenPoint({side, side, 0.0f});
    const Platform::Rect board{low.x, low.y, high.x - low.x, high.y - low.y};
    EXPECT_TRUE(Inside(board, screen)) << "board " << Describe(board);
    // A board much smaller than the window would be unplayable.
    EXPECT_GT(board.width, 0.5f * std::min(screen.width, screen.height * 9.0f / 16.0f));

    std::vector<Platform::GameObject*> controls;
    for (const char* name : {"ScorePanel", "TurnCue", "Status", "Dice", "RollButton",
                             "ConfirmButton", "HistoryButton", "PauseButton"}) {
        Platform::GameObject* object = scene.Find(name);
        ASSERT_NE(object, nullptr) << name;
        controls.push_back(object);
    }
    for (Platform::GameObject* control : controls) {
        const Platform::Rect box = control->GetComponent<Platform::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(box, screen)) << control->name() << " " << Describe(box);
        EXPECT_FALSE(Overlap(box, board)) << control->name() << " " << Describe(box);
        for (Platform::GameObject* other : controls) {
            if (other != control) {
                EXPECT_FALSE(
                    Overlap(box, other->GetComponent<Platform::RectTransform>()->ScreenRect()))
                    << control->name() << " and " << other->name();
            }
        }
    }
}

// Every shown row and control of the settings screen is on the screen and clear of the ones
// beside it, at every level of the screen's hierarchy.
// Opens the screen `button` leads to, then gives the window its shape: every shown object of
// the screen lies on the screen and clear of its shown siblings, except the pairs named in
// `layered` (drawn one over the other on purpose).
void ExpectScreenFits(const WindowShape& shape, const std::string& button,
                      const std::string& screenName,
                      const std::vector<std::pair<std::string, std::string>>& layered = {},
                      const std::function<void(Platform::Scene&)>& prepare = {}) {
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    Platform::Time::Reset();
    Platform::Screen::SetSize(1080, 1920);
    Platform::Scene scene;
    GameScene game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);
    SceneSteps::Press(scene, button);
    ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, screenName));
    if (prepare) {
        prepare(scene);
    }
    Platform::Screen::SetSize(shape.width, shape.height);
    driver.Step(1);

    const Platform::Rect screen{0.0f, 0.0f, static_cast<float>(shape.width),
                                static_cast<float>(shape.height)};
    auto box = [](const Platform::GameObject* object) {
        return object->GetComponent<Platform::RectTransform>()->ScreenRect();
    };
    auto allowed = [&](const std::string& a, const std::string& b) {
        return std::any_of(layered.begin(), layered.end(), [&](const auto& pair) {
            return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
        });
    };
    std::vector<Platform::GameObject*> parents{scene.Find(screenName)};
    int checked = 0;
    while (!parents.empty()) {
        Platform::GameObject* parent = parents.back();
        parents.pop_back();
        std::vector<Platform::GameObject*> shown;
        for (Platform::GameObject* child : parent->children()) {
            if (child->activeSelf()) {
                shown.push_back(child);
                parents.push_back(child);
            }
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ++checked;
            EXPECT_TRUE(Inside(box(shown[i]), screen))
                << shown[i]->name() << " " << Describe(box(shown[i]));
            for (std::size_t k = i + 1; k < shown.size(); ++k) {
                if (allowed(shown[i]->name(), shown[k]->name())) {
                    continue;
                }
                EXPECT_FALSE(Overlap(box(shown[i]), box(shown[k])))
                    << shown[i]->name() << " and " << shown[k]->name();
            }
        }
    }
    EXPECT_GT(checked, 20);
}

TEST_P(ScreenFitTest, TheSettingsScreenFitsTheWindowWithoutOverlapping) {
    ExpectScreenFits(GetParam(), "SettingsButton", "SettingsScreen");
}

// With four players, three of them bots: every bot's slot shows its level under it, beside the
// corner chooser stand the rules. A slot's "?" lies under its icon, a corner's number on a
// disc over the player's look.
TEST_P(ScreenFitTest, TheConfigurationScreenFitsTheWindowWithoutOverlapping) {
    ExpectScreenFits(
        GetParam(), "CustomGameButton", "ConfigScreen",
        {{"Random", "Icon"}, {"Look", "Plate"}, {"Look", "Number"}, {"Plate", "Number"}},
        [](Platform::Scene& scene) {
            scene.Find("PlayersSlider")->GetComponent<Platform::Slider>()->value(4);
            scene.Find("HumansSlider")->GetComponent<Platform::Slider>()->value(1);
        });
}

// The board of the screen's camera, in screen pixels.
Platform::Rect BoardRect(const GameScene& game) {
    const float side = static_cast<float>(game.map->mapSize.x);
    const Platform::Vec3 low = game.camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const Platform::Vec3 high = game.camera->WorldToScreenPoint({side, side, 0.0f});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A finished match leaves its board in sight: the winner's banner and the finish buttons lie
// clear of it at every window shape, until the ranking is asked for.
TEST_P(ScreenFitTest, TheFinishScreenLeavesTheFinalBoardInSight) {
    const WindowShape shape = GetParam();
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;  // walled-in bots report it
    Platform::MemoryPreferenceStore store;
    store.SetInt("savedMapSize", 0);
    store.SetInt("GDPR_Accepted", 1);
    Platform::Time::Reset();
    Platform::Random::Seed(3);
    Platform::Screen::SetSize(shape.width, shape.height);
    Platform::Scene scene;
    GameSceneOptions options(store);
    options.fast = true;
    GameScene game = GameSceneBuilder::Build(scene, options);
    game.playerManager->savedTotal(2);
    game.playerManager->savedSplit(0);
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);
    game.flow->StartConfiguredMatch();
    ASSERT_TRUE(driver.StepUntil([&] { return game.flow->matchesFinished() == 1; }, 20000));
    ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "FinishScreen"));

    const Platform::Rect screen{0.0f, 0.0f, static_cast<float>(shape.width),
                                static_cast<float>(shape.height)};
    const Platform::Rect board = BoardRect(game);
    EXPECT_TRUE(Inside(board, screen)) << "board " << Describe(board);
    for (const char* name :
         {"Banner", "RankingButton", "RestartButton", "SetupButton", "MenuButton"}) {
        Platform::GameObject* object = scene.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const Platform::Rect box = object->GetComponent<Platform::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(box, screen)) << name << " " << Describe(box);
        EXPECT_FALSE(Overlap(box, board)) << name << " " << Describe(box);
    }
    EXPECT_EQ(scene.Find("FinishScorePanel"), nullptr);  // the ranking waits
    SceneSteps::Press(scene, "RankingButton");
    EXPECT_NE(scene.Find("FinishScorePanel"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitTest,
                         ::testing::Values(WindowShape{"Portrait540x960", 540, 960},
                                           WindowShape{"Portrait720x1280", 720, 1280},
                                           WindowShape{"TallPhone1080x2400", 1080, 2400},
                                           WindowShape{"Landscape1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.name);
                         });

// A landscape window puts the board in its left half, as large as the half allows, and every
// control of the match screen in the right half: none is letterboxed into a middle column.
class LandscapeTest : public ScreenFitTest {};

TEST_P(LandscapeTest, TheBoardStandsLeftAndTheControlsRight) {
    const WindowShape shape = GetParam();
    Platform::MemoryPreferenceStore store;
    store.SetInt("savedMapSize", 3);
    Platform::Time::Reset();
    Platform::Random::Seed(1);
    Platform::Screen::SetSize(shape.width, shape.height);
    Platform::Scene scene;
    GameScene game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
    game.playerManager->configAutoDices(false);
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);
    game.flow->StartFastMatch();
    ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "MatchScreen"));

    const float width = static_cast<float>(shape.width);
    const float height = static_cast<float>(shape.height);
    const Platform::Rect board = BoardRect(game);
    EXPECT_LE(board.x + board.width, width * 0.5f + 0.5f) << Describe(board);
    EXPECT_GE(board.x, -0.5f) << Describe(board);
    // As tall as the left half allows but for small margins.
    EXPECT_GT(board.width, 0.85f * std::min(height, width * 0.5f)) << Describe(board);
    for (const char* name : {"ScorePanel", "TurnCue", "Status", "Dice", "RollButton",
                             "ConfirmButton", "HistoryButton", "PauseButton", "HistoryPanel"}) {
        Platform::GameObject* object = scene.Find(name);
        if (!object) {
            object = scene.Find("MatchColumn")->FindChild(name);
        }
        ASSERT_NE(object, nullptr) << name;
        const Platform::Rect box = object->GetComponent<Platform::RectTransform>()->ScreenRect();
        EXPECT_GE(box.x, width * 0.5f - 0.5f) << name << " " << Describe(box);
        EXPECT_LE(box.x + box.width, width + 0.5f) << name << " " << Describe(box);
        EXPECT_GE(box.y, -0.5f) << name << " " << Describe(box);
        EXPECT_LE(box.y + box.height, height + 0.5f) << name << " " << Describe(box);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandscapeTest,
                         ::testing::Values(WindowShape{"Wide1280x720", 1280, 720},
                                           WindowShape{"Wide2400x1080", 2400, 1080},
                                           WindowShape{"NearlySquare1000x900", 1000, 900}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
