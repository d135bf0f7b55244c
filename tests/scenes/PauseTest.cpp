#include <gtest/gtest.h>

#include <string>

#include "SceneSteps.h"
#include "board/ActionHistory.h"
#include "core/localization/LocalizationManager.h"
#include "match/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using SceneSteps::Press;

namespace {

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// The drawn game on a memory store (consent given, the tutorial done), paused in a quick
// match after the human's first roll.
class PausedMatch {
public:
    PausedMatch() {
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("savedMapSize", 0);
        store.SetInt("configAutoDices", 0);
        store.SetInt("tutorialFinished", 1);
        store.SetInt("tutorialStage", 5);
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Random::Seed(5);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }
    ~PausedMatch() { Platform::Input::Reset(); }

    bool Shown(const std::string& screen) {
        return SceneSteps::StepUntilShown(driver, game, screen);
    }
    // The quick match up to the human's roll, then the pause.
    void Pause() {
        Press(scene, "FastGameButton");
        ASSERT_TRUE(Shown("MatchScreen"));
        ASSERT_TRUE(driver.StepUntil(
            [&] { return game.playerManager->turnPhase() == Phase::WaitingForRoll; }, 300));
        Press(scene, "RollButton");
        ASSERT_TRUE(driver.StepUntil(
            [&] { return game.playerManager->turnPhase() == Phase::Placing; }, 300));
        Press(scene, "PauseButton");
        ASSERT_TRUE(Shown("PausePopup"));
    }
    std::string TextOf(const std::string& object) const {
        Platform::GameObject* found = scene.Find(object);
        return found ? found->GetComponentInChildren<Platform::Text>()->text : std::string();
    }

    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
};

}  // namespace

// The settings open over the pause and go back to it; what changes there holds in the match
// at once (here the language of the history's status line), and the match goes on as it was.
TEST(PauseTest, TheSettingsOpenFromThePauseAndTakeEffectInTheMatch) {
    PausedMatch run;
    ASSERT_NO_FATAL_FAILURE(run.Pause());
    const std::string before = run.game.history->actionText->text;
    const auto language = LocalizationManager::Language();
    Press(run.scene, "PauseSettingsButton");
    ASSERT_TRUE(run.Shown("SettingsScreen"));
    Press(run.scene, "NextLanguageButton");
    run.driver.Step(2);
    EXPECT_NE(LocalizationManager::Language(), language);
    Press(run.scene, "BackButton");
    ASSERT_TRUE(run.Shown("PausePopup"));
    EXPECT_EQ(run.game.playerManager->turnPhase(), Phase::Placing);
    EXPECT_NE(run.game.history->actionText->text, before);
    EXPECT_EQ(run.game.history->actionText->text, run.game.history->entries().back().GetString());

    Press(run.scene, "ResumeButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    EXPECT_EQ(run.game.playerManager->turnPhase(), Phase::Placing);
    LocalizationManager::Language(language);
}

// Leaving from the pause asks, says the match can be continued, and keeps it for Continue.
TEST(PauseTest, LeavingFromThePauseKeepsTheMatchForContinue) {
    PausedMatch run;
    ASSERT_NO_FATAL_FAILURE(run.Pause());
    const std::string record = run.store.GetString("savedMatch", "");
    ASSERT_FALSE(record.empty());
    Press(run.scene, "PauseMenuButton");
    ASSERT_TRUE(run.Shown("LeaveMatchPopup"));
    EXPECT_EQ(run.TextOf("LeaveMatchPopup"), LocalizationManager::Localize("Pause/LeaveQuestion"));
    Press(run.scene, "LeaveButton");
    ASSERT_TRUE(run.Shown("MenuScreen"));
    EXPECT_EQ(run.store.GetString("savedMatch", ""), record);
    Platform::GameObject* offer = run.scene.Find("ContinueButton");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->activeInHierarchy());

    Press(run.scene, "ContinueButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    EXPECT_EQ(run.game.playerManager->turnPhase(), Phase::Placing);
}
