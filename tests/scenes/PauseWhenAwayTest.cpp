#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneSteps.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "platform/ApplicationPause.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::States;
using SceneSteps::Press;
using SceneSteps::TopScreen;

namespace {

// The drawn game on a memory store, consent given and the tutorial done.
class Game {
public:
    Game() {
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("tutorialFinished", 1);
        store.SetInt("tutorialStage", 5);
        store.SetInt("savedMapSize", 0);
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Random::Seed(7);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }
    ~Game() { Platform::Input::Reset(); }

    bool Shown(const std::string& screen) {
        return SceneSteps::StepUntilShown(driver, game, screen);
    }
    // Out of sight and back, as the frontend tells it, a frame each.
    void Away(bool paused) {
        Platform::ApplicationPause::Send(scene, paused);
        driver.Step(1);
    }
    States state() const {
        return game.states->currentState ? game.states->currentState->state : States::none;
    }

    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

void ToMatch(Game& run) {
    Press(run.scene, "FastGameButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    ASSERT_EQ(run.state(), States::Game);
}

struct AwayCase {
    const char* name;
    std::function<void(Game&)> route;
    // On top once the game went away and came back.
    const char* shownAfter;
    States stateAfter;
};

[[maybe_unused]] void PrintTo(const AwayCase& c, std::ostream* out) {
    *out << c.name;
}

class PauseWhenAwayTest : public ::testing::TestWithParam<AwayCase> {};

}  // namespace

// Going out of sight pauses a match in play as its pause button would, and the pause is still
// up on the return; anywhere else the game is left as it was.
TEST_P(PauseWhenAwayTest, OnlyAMatchInPlayPauses) {
    const AwayCase& c = GetParam();
    Game run;
    ASSERT_TRUE(run.Shown("MenuScreen"));
    c.route(run);
    if (HasFatalFailure()) {
        return;
    }
    run.Away(true);
    run.Away(false);
    EXPECT_TRUE(run.Shown(c.shownAfter)) << "on top: " << TopScreen(run.game);
    EXPECT_EQ(run.state(), c.stateAfter);
    EXPECT_EQ(Platform::Time::timeScale(), c.stateAfter == States::Pause ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PauseWhenAwayTest,
    ::testing::Values(AwayCase{"MatchPauses", ToMatch, "PausePopup", States::Pause},
                      AwayCase{"MenuStays", [](Game&) {}, "MenuScreen", States::MainMenu},
                      AwayCase{"SettingsOverThePauseStay",
                               [](Game& run) {
                                   ToMatch(run);
                                   Press(run.scene, "PauseButton");
                                   ASSERT_TRUE(run.Shown("PausePopup"));
                                   Press(run.scene, "PauseSettingsButton");
                                   ASSERT_TRUE(run.Shown("SettingsScreen"));
                               },
                               "SettingsScreen", States::Pause}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });
