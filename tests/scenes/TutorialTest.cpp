#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSteps.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "core/ads/AdsShop.h"
#include "core/localization/LocalizationManager.h"
#include "core/themes/ThemeManager.h"
#include "core/themes/ThemeTemplate.h"
#include "core/tutorial/TutorialFinger.h"
#include "core/tutorial/TutorialManager.h"
#include "core/ui/CountPanel.h"
#include "match/DiceManager.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"
#include "scenes/TutorialCoach.h"

using namespace ZoneControl::Scenes;
using Orvel::Core::LocalizationSystem::LocalizationManager;
using Orvel::Core::Tutorial::TutorialManager;
using Platform::GameObject;
using Platform::Input;
using Platform::Vec2;
using SceneSteps::Press;
using Stage = TutorialCoach::Stage;

namespace {

// A new player (consent given, so no sheet lies over the match) on the smallest board, with
// quick dice; `autoRoll` is the stored choice of rolling by itself.
void NewPlayer(Platform::PreferenceStore& store, bool autoRoll) {
    store.SetInt("GDPR_Accepted", 1);
    store.SetInt("savedMapSize", 0);
    store.SetInt("configAnimations", 0);
    store.SetInt("configAutoDices", autoRoll ? 1 : 0);
}

// The drawn game scene on a memory store, driven through the pointer like a player's finger.
class Game {
public:
    explicit Game(Platform::MemoryPreferenceStore& store) : store(store) {
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Random::Seed(12);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        coach = scene.FindFirst<TutorialCoach>();
        manager = TutorialManager::instance();
        driver.Step(1);
    }
    ~Game() { Platform::Input::Reset(); }

    int StoredStage() const { return store.GetInt("tutorialStage", -100); }
    int StoredFinished() const { return store.GetInt("tutorialFinished", -100); }
    GameObject* Finger() const { return manager->finger.get()->gameObject(); }
    Vec2 FingerAt() const {
        return Finger()->GetComponent<Platform::RectTransform>()->ScreenPosition();
    }
    // The finger is shown over the named object.
    bool FingerOn(GameObject* target) const {
        return target && Finger()->activeInHierarchy() &&
               target->GetComponent<Platform::RectTransform>()->ContainsScreenPoint(FingerAt());
    }
    std::string CardText() const { return coach->message->text; }
    bool StepUntilShown(int stage) {
        return driver.StepUntil(
            [&] { return coach->shown() == stage && coach->overlay->activeSelf(); }, 300);
    }
    // A finger's tap at a screen pixel.
    void TapAt(Vec2 at) {
        Input::SetMousePosition(at);
        Input::PressMouseButton(Input::kPrimaryButton);
        driver.Step(1);
        Input::ReleaseMouseButton(Input::kPrimaryButton);
        driver.Step(1);
    }
    void TapFinger() { TapAt(FingerAt()); }
    void Tap(const std::string& name) {
        TapAt(scene.Find(name)->GetComponent<Platform::RectTransform>()->ScreenPosition());
    }
    // Press at `from`, move in a few steps to `to`, release there.
    void DragAlong(Vec2 from, Vec2 to) {
        Input::SetMousePosition(from);
        Input::PressMouseButton(Input::kPrimaryButton);
        driver.Step(1);
        constexpr int kSteps = 5;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            Input::SetMousePosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            driver.Step(1);
        }
        Input::ReleaseMouseButton(Input::kPrimaryButton);
        driver.Step(1);
    }
    void StartQuickMatch() {
        Press(scene, "FastGameButton");
        ASSERT_TRUE(SceneSteps::StepUntilShown(driver, game, "MatchScreen"));
    }
    Vec2 Pixels(Platform::Vec3 canvasPoint) const {
        const float scale = game.canvas->scaleFactor();
        return {canvasPoint.x * scale, canvasPoint.y * scale};
    }

    Platform::MemoryPreferenceStore& store;
    Platform::Scene scene;
    GameScene game;
    TutorialCoach* coach = nullptr;
    TutorialManager* manager = nullptr;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

std::string Text(const char* key) {
    return LocalizationManager::Localize(key);
}

bool HasRegularAdvert(const Platform::CaptureLog& log) {
    return log.Contains(Platform::LogLevel::Info, "[ADS](Regular) TryToShowVideoBannerSkippable");
}

}  // namespace

// A new player's first quick match, played by the pointer where the finger shows, from the
// roll to the tutorial's end; an advert owed meanwhile waits until then.
TEST(TutorialTest, TheFirstQuickMatchIsGuidedStageByStageToTheEnd) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    NewPlayer(store, false);
    Game run(store);
    auto* broker = Orvel::Core::AdsShop::instance();
    ASSERT_NE(broker, nullptr);
    broker->showAds(true);
    run.StartQuickMatch();

    // The roll: the finger pulses on the roll button, and a tap there rolls.
    ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
    GameObject* roll = run.scene.Find("RollButton");
    GameObject* confirm = run.scene.Find("ConfirmButton");
    EXPECT_TRUE(run.FingerOn(roll));
    EXPECT_EQ(run.CardText(), Text("Tutorial/Welcome") + "\n" + Text("Tutorial/Roll"));
    broker->CheckAndAds();
    run.TapFinger();

    // The first rectangle lies on the corner: the finger shows the place button.
    ASSERT_TRUE(run.StepUntilShown(Stage::Place));
    EXPECT_EQ(run.StoredStage(), Stage::Place);
    EXPECT_TRUE(run.FingerOn(confirm));
    EXPECT_EQ(run.game.playerManager->playerInfos[0]->Score(), 0);
    run.TapFinger();
    EXPECT_GT(run.game.playerManager->playerInfos[0]->Score(), 0);

    // The bot's turn: the finger shows the bot's entry.
    ASSERT_TRUE(run.StepUntilShown(Stage::BotTurn));
    EXPECT_TRUE(run.FingerOn(run.game.scorePanel->playerScoreUIs[1].main));
    EXPECT_EQ(run.CardText(), Text("Tutorial/BotTurn"));

    // The second rectangle: the finger's drag leads onto a marker; the same drag by the
    // pointer makes the rectangle legal, and the finger moves on to the place button.
    // The player rolls as the first stage showed.
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    ASSERT_TRUE(run.driver.StepUntil(
        [&] { return run.game.playerManager->turnPhase() == Phase::WaitingForRoll; }, 300));
    EXPECT_FALSE(run.coach->card->activeInHierarchy());
    run.Tap("RollButton");
    ASSERT_TRUE(run.StepUntilShown(Stage::Drag));
    // The bot's cells are on the board now: the card says a rectangle may cover them.
    EXPECT_EQ(run.CardText(), Text("Tutorial/Drag") + "\n" + Text("Tutorial/Overlap"));
    const std::vector<Platform::Vec3> path = run.manager->states[Stage::Drag].points;
    ASSERT_EQ(path.size(), 4u);
    const auto laid = run.game.map->SelectionRect();
    ASSERT_TRUE(laid.has_value());
    run.DragAlong(run.Pixels(path.front()), run.Pixels(path.back()));
    EXPECT_NE(run.game.map->SelectionRect(), laid);
    EXPECT_TRUE(run.game.gameManager->btnConfirm->IsInteractable());
    EXPECT_TRUE(run.FingerOn(confirm));
    EXPECT_EQ(run.CardText(), Text("Tutorial/Confirm"));
    const int before = run.game.playerManager->playerInfos[0]->Score();
    run.TapFinger();
    EXPECT_GT(run.game.playerManager->playerInfos[0]->Score(), before);

    // Lives and the end of the match; its button ends the tutorial.
    ASSERT_TRUE(run.StepUntilShown(Stage::Lives));
    EXPECT_EQ(run.CardText(), Text("Tutorial/Lives") + " " + Text("Tutorial/Goal"));
    EXPECT_TRUE(run.FingerOn(run.game.scorePanel->playerScoreUIs[0].lifePanel->gameObject()));
    EXPECT_FALSE(run.coach->skipButton->activeInHierarchy());
    broker->CheckAndAds();
    EXPECT_FALSE(HasRegularAdvert(log));
    EXPECT_NE(run.StoredFinished(), 1);
    run.Tap("TutorialDoneButton");

    EXPECT_EQ(run.StoredFinished(), 1);
    EXPECT_EQ(run.StoredStage(), Stage::Done);
    EXPECT_FALSE(run.coach->guiding());
    EXPECT_FALSE(run.Finger()->activeInHierarchy());
    EXPECT_FALSE(run.coach->card->activeInHierarchy());
    EXPECT_TRUE(broker->showAds()) << "the owed advert waited";
    broker->CheckAndAds();
    EXPECT_TRUE(HasRegularAdvert(log));
}

// With rolling by itself the roll stage points at the rolling dice.
TEST(TutorialTest, DiceThatRollByThemselvesAreShownInstead) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    NewPlayer(store, true);
    store.SetInt("configAnimations", 1);
    Game run(store);
    run.StartQuickMatch();
    ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
    EXPECT_TRUE(run.FingerOn(run.game.dice->gameObject()));
    EXPECT_EQ(run.CardText(), Text("Tutorial/Welcome") + "\n" + Text("Tutorial/RollAuto"));
}

// The finger stays off popups; Skip ends the tutorial for good; "How to play" replays it from the
// start in a quick match.
TEST(TutorialTest, SkipEndsItAndHowToPlayReplaysIt) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    NewPlayer(store, false);
    Game run(store);
    run.StartQuickMatch();
    ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
    // The finger stays off the pause popup.
    Press(run.scene, "PauseButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "PausePopup"));
    EXPECT_FALSE(run.Finger()->activeInHierarchy());
    Press(run.scene, "ResumeButton");
    ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
    EXPECT_TRUE(run.FingerOn(run.scene.Find("RollButton")));
    run.Tap("TutorialSkipButton");
    EXPECT_EQ(run.StoredFinished(), 1);
    EXPECT_FALSE(run.coach->guiding());
    EXPECT_FALSE(run.coach->card->activeInHierarchy());
    EXPECT_FALSE(run.Finger()->activeInHierarchy());

    // The next quick match plays unguided.
    run.game.flow->StartFastMatch();
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "MatchScreen"));
    run.driver.StepSeconds(2.0f);
    EXPECT_FALSE(run.coach->guiding());
    EXPECT_EQ(run.coach->shown(), TutorialCoach::kNone);

    Press(run.scene, "PauseButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "PausePopup"));
    Press(run.scene, "PauseMenuButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "LeaveMatchPopup"));
    Press(run.scene, "LeaveButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "MenuScreen"));
    Press(run.scene, "HowToPlayButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "MatchScreen"));
    ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
    EXPECT_EQ(run.StoredFinished(), 0);
    EXPECT_EQ(run.StoredStage(), Stage::Roll);
    EXPECT_TRUE(run.FingerOn(run.scene.Find("RollButton")));
}

// The game killed in the guided match (the scene destroyed, the same store opened again):
// Continue brings the match back guided at the stage it stood at, with its history, and the
// guide goes on from there to the end.
TEST(TutorialTest, AGuidedMatchContinuedAfterAKillIsGuidedFromItsStage) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    NewPlayer(store, false);
    std::vector<std::string> lines;
    std::string status;
    {
        Game run(store);
        run.StartQuickMatch();
        ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
        run.TapFinger();
        ASSERT_TRUE(run.StepUntilShown(Stage::Place));
        run.TapFinger();
        ASSERT_TRUE(run.StepUntilShown(Stage::BotTurn));
        using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
        ASSERT_TRUE(run.driver.StepUntil(
            [&] { return run.game.playerManager->turnPhase() == Phase::WaitingForRoll; }, 300));
        run.Tap("RollButton");
        ASSERT_TRUE(run.StepUntilShown(Stage::Drag));
        for (const auto& entry : run.game.history->entries()) {
            lines.push_back(entry.GetString());
        }
        status = run.game.history->actionText->text;
    }
    ASSERT_EQ(lines.size(), 3u);  // two rolls of the human's and the bot's one

    Game again(store);
    Press(again.scene, "ContinueButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(again.driver, again.game, "MatchScreen"));
    ASSERT_TRUE(again.StepUntilShown(Stage::Drag));
    EXPECT_EQ(again.CardText(), Text("Tutorial/Drag") + "\n" + Text("Tutorial/Overlap"));
    std::vector<std::string> continued;
    for (const auto& entry : again.game.history->entries()) {
        continued.push_back(entry.GetString());
    }
    EXPECT_EQ(continued, lines);
    EXPECT_EQ(again.game.history->actionText->text, status);

    const std::vector<Platform::Vec3> path = again.manager->states[Stage::Drag].points;
    ASSERT_EQ(path.size(), 4u);
    again.DragAlong(again.Pixels(path.front()), again.Pixels(path.back()));
    ASSERT_TRUE(again.FingerOn(again.scene.Find("ConfirmButton")));
    again.TapFinger();
    ASSERT_TRUE(again.StepUntilShown(Stage::Lives));
    again.Tap("TutorialDoneButton");
    EXPECT_EQ(again.StoredFinished(), 1);
}

// A stored stage the tutorial cannot resume from reads as the first stage, with one line.
struct DamagedCase {
    const char* name;
    const char* key;
    int value;
    const char* warning;
};

class TutorialDamagedStoreTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(TutorialDamagedStoreTest, ReadsAsTheFirstStageWithOneWarning) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    NewPlayer(store, false);
    store.SetInt(GetParam().key, GetParam().value);
    Game run(store);
    run.StartQuickMatch();
    ASSERT_TRUE(run.StepUntilShown(Stage::Roll));
    EXPECT_EQ(run.StoredStage(), Stage::Roll);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, GetParam().warning));
}

INSTANTIATE_TEST_SUITE_P(
    Store, TutorialDamagedStoreTest,
    ::testing::Values(DamagedCase{"NegativeStage", "tutorialStage", -4,
                                  "TutorialCoach: stored tutorialStage -4 is not a stage "
                                  "to resume from, using 0"},
                      DamagedCase{"StagePastTheLast", "tutorialStage", 99,
                                  "TutorialCoach: stored tutorialStage 99 is not a stage "
                                  "to resume from, using 0"},
                      DamagedCase{"FinishedNotABoolean", "tutorialFinished", 7,
                                  "TutorialCoach: stored tutorialFinished 7 is neither 0 "
                                  "nor 1, using 0"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// The card takes every theme's panel, button and text colours, as the screens around it do.
TEST(TutorialTest, TheCardFollowsTheTheme) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    NewPlayer(store, false);
    Game run(store);
    auto* themes = Orvel::Core::ThemeSystem::ThemeManager::instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_GE(themes->themes.size(), 2u);
    for (std::size_t id = 0; id < themes->themes.size(); ++id) {
        themes->ApplyTheme(static_cast<int>(id), false);
        const auto& theme = themes->themes[id];
        EXPECT_EQ(run.coach->card->GetComponent<Platform::Image>()->color, theme.colorImage)
            << theme.name;
        EXPECT_EQ(run.coach->skipButton->GetComponent<Platform::Image>()->color,
                  theme.colorImageSpecial)
            << theme.name;
        EXPECT_EQ(run.coach->message->color, theme.colorText) << theme.name;
    }
}
