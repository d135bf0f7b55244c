#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "board/ActionHistory.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "core/ads/PolicyChecker.h"
#include "core/localization/LocalizationManager.h"
#include "core/screens/CancelTrigger.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/NullAudioBackend.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::States;
using SceneSteps::Press;
using SceneSteps::StepUntilShown;
using SceneSteps::TopScreen;

namespace {

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// Bots only on the largest board, with turns and dice as quick as the settings make them but
// still on game time (what the pause stops). Consent was given on an earlier start.
void BotsOnly(Platform::PreferenceStore& store) {
    store.SetInt("savedMapSize", 3);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 0);
    store.SetInt("configDelays", 0);
    store.SetInt("configAnimations", 0);
    store.SetInt("GDPR_Accepted", 1);
}

// The drawn game scene on a memory store, with its frames stepped by hand.
class Game {
public:
    explicit Game(Platform::MemoryPreferenceStore& store, std::uint64_t seed = 4) {
        Platform::Time::Reset();
        Platform::Random::Seed(seed);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }

    States state() const {
        return game.states->currentState ? game.states->currentState->state : States::none;
    }
    bool Shown(const std::string& screen) { return StepUntilShown(driver, game, screen); }
    // Through the configuration screen, whose choice the store already holds.
    void StartConfiguredMatch() {
        Press(scene, "CustomGameButton");
        ASSERT_TRUE(Shown("ConfigScreen"));
        Press(scene, "StartButton");
        ASSERT_TRUE(Shown("MatchScreen"));
    }

    Platform::Scene scene;
    GameScene game;
    // Tenths of a second: a match is many seconds of game time.
    Platform::HeadlessDriver driver{scene, 0.1f};
};

}  // namespace

TEST(GameFlowTest, AMatchGoesFromTheMenuThroughAPauseToItsFinishAndBack) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    Game run(store);
    EXPECT_EQ(run.state(), States::MainMenu);
    EXPECT_EQ(TopScreen(run.game), "MenuScreen");

    run.StartConfiguredMatch();
    EXPECT_EQ(run.state(), States::Game);
    EXPECT_EQ(run.game.states->previousState->state, States::NewGame);
    EXPECT_EQ(run.game.flow->matchesStarted(), 1);

    // The pause stops game time: no turn moves while the popup is up.
    Press(run.scene, "PauseButton");
    EXPECT_EQ(run.state(), States::Pause);
    ASSERT_TRUE(run.Shown("PausePopup"));
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(run.scene.Find("Message")->GetComponent<Platform::Text>()->text,
              Orvel::Core::LocalizationSystem::LocalizationManager::Localize("Pause/Title"));
    const int step = run.game.playerManager->currentStep;
    const std::size_t entries = run.game.history->entries().size();
    run.driver.StepSeconds(3.0f);
    EXPECT_EQ(run.game.playerManager->currentStep, step);
    EXPECT_EQ(run.game.history->entries().size(), entries);

    Press(run.scene, "ResumeButton");
    EXPECT_EQ(run.state(), States::Game);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    ASSERT_TRUE(run.Shown("MatchScreen"));

    ASSERT_TRUE(run.driver.StepUntil([&] { return run.state() == States::Finish; }, 20000));
    ASSERT_TRUE(run.Shown("FinishScreen"));
    EXPECT_EQ(run.game.flow->matchesFinished(), 1);
    EXPECT_EQ(run.game.flow->FinishRanking().size(), 2u);

    Press(run.scene, "MenuButton");
    EXPECT_EQ(run.state(), States::MainMenu);
    EXPECT_TRUE(run.Shown("MenuScreen"));
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Exception).empty());
}

// Leaving the finish screen asks the broker for an advert once the player is past the tutorial
// (before that, however the match was reached, adverts wait); with no advert network that is
// its diagnostic line and nothing else.
TEST(GameFlowTest, LeavingTheFinishAsksTheAdvertBroker) {
    SceneSteps::ForgetStore forget;
    for (const bool tutorialDone : {true, false}) {
        Platform::CaptureLog log;
        Platform::MemoryPreferenceStore store;
        BotsOnly(store);
        store.SetInt("savedMapSize", 0);  // a short match
        store.SetInt("tutorialFinished", tutorialDone ? 1 : 0);
        Game run(store);
        run.StartConfiguredMatch();
        ASSERT_TRUE(run.driver.StepUntil([&] { return run.state() == States::Finish; }, 20000));
        ASSERT_TRUE(run.Shown("FinishScreen"));
        const auto adverts = [&log] {
            std::vector<std::string> lines;
            for (const std::string& text : log.Texts()) {
                if (text.starts_with("[ADS]")) {
                    lines.push_back(text);
                }
            }
            return lines;
        };
        EXPECT_TRUE(adverts().empty());

        Press(run.scene, "MenuButton");
        EXPECT_EQ(adverts(), tutorialDone
                                 ? std::vector<std::string>{"[ADS](Regular) "
                                                            "TryToShowVideoBannerSkippable"}
                                 : std::vector<std::string>{})
            << tutorialDone;
        EXPECT_TRUE(run.Shown("MenuScreen"));
    }
}

// The back input (Escape, Android's back key) on the match screen pauses; the menu from the
// pause drops the match and lets the clock run again.
TEST(GameFlowTest, BackPausesTheMatchAndTheMenuFromThePauseDropsIt) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    Game run(store);
    run.StartConfiguredMatch();
    ASSERT_NE(run.game.playerManager->turnPhase(), Phase::Idle);

    run.scene.Find("HistoryButton")->GetComponent<Orvel::ScreenSystem::CancelTrigger>()->OnCancel();
    EXPECT_EQ(run.state(), States::Pause);
    ASSERT_TRUE(run.Shown("PausePopup"));

    // Leaving the match asks first; only the answer drops it.
    Press(run.scene, "PauseMenuButton");
    ASSERT_TRUE(run.Shown("LeaveMatchPopup"));
    EXPECT_NE(run.game.playerManager->turnPhase(), Phase::None);
    Press(run.scene, "LeaveButton");
    EXPECT_EQ(run.state(), States::MainMenu);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(run.game.playerManager->turnPhase(), Phase::None);
    EXPECT_TRUE(run.Shown("MenuScreen"));
    EXPECT_EQ(run.scene.Find("MatchScreen"), nullptr);  // hidden
}

// Every start of the game is a new scene over the same store.
TEST(GameFlowTest, TheConsentPromptCoversTheMenuOnEveryStartUntilAccepted) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    const auto promptShown = [&store](const char* answer) {
        Game run(store);
        run.driver.StepSeconds(1.0f);
        Platform::GameObject* panel = run.game.policy->policyPanel;
        const bool shown = panel->activeSelf();
        if (shown && answer) {
            Press(run.scene, answer);
            EXPECT_FALSE(panel->activeSelf()) << answer;
        }
        return shown;
    };
    EXPECT_TRUE(promptShown("DeclineButton"));
    EXPECT_TRUE(promptShown("AcceptButton"));
    EXPECT_EQ(store.GetInt("GDPR_Accepted", 0), 1);
    EXPECT_FALSE(promptShown(nullptr));
}

TEST(GameFlowTest, TheSettingsOpenTheConsentQuestionAgain) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    Game run(store);
    run.driver.StepSeconds(1.0f);
    Platform::GameObject* panel = run.game.policy->policyPanel;
    ASSERT_FALSE(panel->activeSelf());
    Press(run.scene, "SettingsButton");
    run.driver.StepSeconds(0.5f);
    Press(run.scene, "PrivacyButton");
    EXPECT_TRUE(panel->activeSelf());
    Press(run.scene, "DeclineButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(store.GetInt("GDPR_Accepted", 1), 0);
}

namespace {

// Records what the scene plays.
class RecordedSounds {
public:
    RecordedSounds() {
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        backend_ = backend.get();
        Platform::Audio::SetBackend(std::move(backend));
    }
    ~RecordedSounds() { Platform::Audio::SetBackend(nullptr); }

    // How often each sound was played, by its clip's name.
    std::map<std::string, int> Plays() const {
        std::map<std::string, int> plays;
        for (const auto& call : backend_->calls()) {
            if (call.kind == Platform::NullAudioBackend::CallKind::Play) {
                ++plays[call.clip->name];
            }
        }
        return plays;
    }
    float LastVolume() const {
        for (auto it = backend_->calls().rbegin(); it != backend_->calls().rend(); ++it) {
            if (it->kind == Platform::NullAudioBackend::CallKind::Play) {
                return it->volume;
            }
        }
        return -1.0f;
    }

private:
    Platform::NullAudioBackend* backend_ = nullptr;
};

}  // namespace

// A placement that wins cells sounds "Place", a lost life "Skip", the end "Finish"; pressed
// buttons click. The starting score and lives of a match make no sound.
TEST(GameFlowTest, AMatchSoundsItsPlacementsSkipsAndFinish) {
    Platform::CaptureLog log;
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    BotsOnly(store);
    store.SetInt("savedMapSize", 0);  // a small board: walled-in players skip
    RecordedSounds sounds;
    Game run(store, 9);
    int rises = 0;
    run.game.flow->onMatchStarted.AddListener([&] {
        for (const auto& player : run.game.playerManager->playerInfos) {
            player->onUpdateScore.AddListener([&, last = player->Score()](int score) mutable {
                rises += score > last ? 1 : 0;
                last = score;
            });
        }
    });
    run.StartConfiguredMatch();
    ASSERT_TRUE(run.driver.StepUntil([&] { return run.state() == States::Finish; }, 20000));

    int skips = 0;
    for (const auto& entry : run.game.history->entries()) {
        skips += entry.key == "Plotora/BotSkip" ? 1 : 0;
    }
    std::map<std::string, int> plays = sounds.Plays();
    EXPECT_GT(rises, 0);
    EXPECT_EQ(plays["Place"], rises);
    EXPECT_GT(skips, 0);
    EXPECT_EQ(plays["Skip"], skips);
    EXPECT_EQ(plays["Finish"], 1);
    EXPECT_EQ(plays["Click"], 2);  // the custom match and start buttons
    EXPECT_EQ(plays["Roll"], 0);   // bots roll silently
    for (const std::string& line : log.Texts(Platform::LogLevel::Error)) {
        // The bot search reports a walled-in player, who then skips.
        EXPECT_EQ(line, "markerPlaces.Count = 0");
    }
}

TEST(GameFlowTest, TheVolumeSliderStoresTheSoundVolumeThatTheNextSoundPlaysAt) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    RecordedSounds sounds;
    Game run(store);
    Press(run.scene, "SettingsButton");
    ASSERT_TRUE(run.Shown("SettingsScreen"));
    auto* slider = run.scene.Find("SoundVolumeSlider")->GetComponent<Platform::Slider>();
    EXPECT_EQ(slider->value(), 5.0f);  // the default volume, one half

    slider->value(3.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(sounds.LastVolume(), 0.3f);
    Press(run.scene, "BackButton");
    EXPECT_FLOAT_EQ(sounds.LastVolume(), 0.3f);
    EXPECT_TRUE(run.Shown("MenuScreen"));
}
