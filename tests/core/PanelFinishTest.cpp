/*
 * Checks the panel shown when a run ends or is paused: its scores, titles and buttons, and the
 * payout on closing. The fixture builds a scene with a GameManager and an inactive panel, so a
 * test can set fields before activation. Init sets the title and wires the buttons for a State,
 * while InitScore stores the scores through PlayerData and fills the texts. Switching off a won
 * panel sends the manager's score to onMoneyEarned, which the fixture adds up in money.
 */
#include "core/PanelFinish.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/UIPanelBase.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;
using State = PanelFinish::State;

// A finish panel under a core game manager; its titles come from a small language table and
// the money it pays out is summed up.
class PanelFinishTest : public ::testing::Test {
protected:
    PanelFinishTest() {
        Platform::Time::Reset();
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
        manager = scene.CreateObject("GameManager")->AddComponent<GameManager>();

        object = scene.CreateObject("PanelFinish");
        // Switched off before the panel is added, so that showing it is left to the tests and
        // happens with the lookup, listener and texts in place.
        object->SetActive(false);
        panel = object->AddComponent<PanelFinish>();
        // Searches table at call time, so a test can erase a title later. The key is copied into a
        // std::string because this map cannot be searched by string_view. An empty optional means
        // there is no translation.
        panel->titleLookup = [this](std::string_view key) -> std::optional<std::string> {
            const auto found = table.find(std::string(key));
            return found == table.end() ? std::nullopt : std::optional(found->second);
        };
        panel->onMoneyEarned.AddAuthoredListener([this](int count) { money += count; });
        panel->textTitle = AddText("Title");
        panel->countCurrent = AddText("Current");
        panel->countTotal = AddText("Total");
        panel->otherCountCurrent = {AddText("Current2")};
        panel->otherCountTotal = {AddText("Total2"), AddText("Total3")};
    }
    ~PanelFinishTest() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    Platform::Text* AddText(const std::string& name) {
        return scene.CreateObject(name, object)->AddComponent<Platform::Text>();
    }
    Platform::Button* AddButton(const std::string& name) {
        return scene.CreateObject(name, object)->AddComponent<Platform::Button>();
    }
    // The panel shown in `state` and closed again, as the finish screen does.
    void ShowAndClose(State state) {
        // The state must be set before the object is switched off, as closing decides on the
        // payout by it.
        panel->state = state;
        object->SetActive(true);
        object->SetActive(false);
    }

    Platform::Scene scene;
    std::map<std::string, std::string> table{{"finish", "Уровень пройден!"},
                                             {"gameOver", "Игра окончена"}};
    GameManager* manager = nullptr;
    Platform::GameObject* object = nullptr;
    PanelFinish* panel = nullptr;
    int money = 0;
};

struct ScoreCase {
    std::string name;
    int score;
    int highScore;
    int storedHigh;  // -1: the high score is never written
    std::string shownBest;
};

class PanelFinishScoreTest : public PanelFinishTest,
                             public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PanelFinishScoreTest, TheLastScoreIsStoredAndOnlyAStrictlyHigherScoreIsBest) {
    const ScoreCase& c = GetParam();
    // The old best is passed in and not read from the store, which starts out empty. A default of
    // -1 in the reads below therefore reveals a score that was not written.
    panel->InitScore(c.score, c.highScore);
    EXPECT_EQ(PlayerData::GetInt("LastScore", -1), c.score);
    EXPECT_EQ(PlayerData::GetInt("HighScore", -1), c.storedHigh);
    const std::string current = std::to_string(c.score);
    EXPECT_EQ(panel->countCurrent->text, current);
    EXPECT_EQ(panel->otherCountCurrent[0]->text, current);
    EXPECT_EQ(panel->countTotal->text, c.shownBest);
    EXPECT_EQ(panel->otherCountTotal[1]->text, c.shownBest);
}

// 120 over 100 is stored as the new best. An equal 100 is not, nor is a first run of 0, which
// leaves HighScore unwritten but still shows 0.
INSTANTIATE_TEST_SUITE_P(Table, PanelFinishScoreTest,
                         ::testing::Values(ScoreCase{"NewBest", 120, 100, 120, "120"},
                                           ScoreCase{"BelowBest", 80, 100, -1, "100"},
                                           ScoreCase{"EqualToBest", 100, 100, -1, "100"},
                                           ScoreCase{"FirstRunOfZero", 0, 0, -1, "0"}),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                             return info.param.name;
                         });

TEST_F(PanelFinishTest, FormatsSurroundTheNumbers) {
    panel->countCurrentFormat = "Score: {0}";
    // One number is supplied, so {0} becomes 9 and {1} stays as it is.
    panel->countTotalFormat = "Best {0} {1}";
    panel->InitScore(7, 9);
    EXPECT_EQ(panel->countCurrent->text, "Score: 7");
    EXPECT_EQ(panel->countTotal->text, "Best 9 {1}");
}

// Pause and Loose share a title, and the Continue button sets them apart: shown for Pause and Win,
// hidden for Loose. Init runs repeatedly on one panel, so it must also switch a hidden button on
// again.
TEST_F(PanelFinishTest, TitlesFollowTheOutcomeAndThePauseShowsTheLossTitle) {
    Platform::Button* resume = AddButton("Continue");
    panel->useButtonEvents = true;
    panel->customButtonEvents.btnContinue = resume;

    panel->Init(State::Pause);
    EXPECT_EQ(panel->textTitle->text, "Игра окончена");
    EXPECT_TRUE(resume->gameObject()->activeSelf());
    panel->Init(State::Loose);
    EXPECT_FALSE(resume->gameObject()->activeSelf());
    panel->Init(State::Win);
    EXPECT_EQ(panel->textTitle->text, "Уровень пройден!");
    EXPECT_TRUE(resume->gameObject()->activeSelf());

    panel->useLocalization = false;
    panel->Init(State::Pause);
    EXPECT_EQ(panel->textTitle->text, "Level failed!");
}

TEST_F(PanelFinishTest, AMissingTranslationFallsBackToThePlainTitle) {
    table.erase("finish");
    panel->textTitle->text = "stale";
    panel->Init(State::Win);
    EXPECT_EQ(panel->textTitle->text, "Level completed!");

    // Having no lookup at all is reported with a warning, and the title still falls back.
    panel->titleLookup = nullptr;
    CaptureLog log;
    panel->Init(State::Loose);
    EXPECT_EQ(panel->textTitle->text, "Level failed!");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Init has to replace its own listener instead of adding another, so that one press reaches
// onRestart once. Listeners authored in the scene must stay, which rules out clearing the whole
// onClick.
TEST_F(PanelFinishTest, RepeatedInitLeavesOneListenerPerButtonAndKeepsTheScenesOwn) {
    Platform::Button* restart = AddButton("Restart");
    int authored = 0;
    int restarts = 0;
    restart->onClick.AddAuthoredListener([&authored] { ++authored; });
    panel->useButtonEvents = true;
    panel->customButtonEvents.btnRestart = restart;
    panel->customButtonEvents.onRestart.AddAuthoredListener([&restarts] { ++restarts; });

    object->SetActive(true);
    panel->Init(State::Win);
    panel->Init(State::Loose);
    restart->Press();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(authored, 1);
}

TEST_F(PanelFinishTest, AButtonOutlivingThePanelDoesNothing) {
    // Created without the panel as parent, so destroying the panel leaves this button alive.
    Platform::GameObject* buttonObject = scene.CreateObject("Close");
    auto* close = buttonObject->AddComponent<Platform::Button>();
    int presses = 0;
    int closes = 0;
    close->onClick.AddAuthoredListener([&presses] { ++presses; });
    panel->useButtonEvents = true;
    panel->customButtonEvents.btnClose = close;
    panel->customButtonEvents.onClose.AddAuthoredListener([&closes] { ++closes; });
    panel->Init(State::Win);
    // Wired: a press reaches the panel's close event.
    close->Press();
    ASSERT_EQ(closes, 1);

    scene.Destroy(object);
    // Completes the destruction before the second press. A listener left behind that used the
    // panel would then reach an object that is gone.
    scene.FlushDestroyed();
    close->Press();
    // The press happened, but nothing reached the destroyed panel's events.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(closes, 1);
}

// Paying sets the manager's score to 0, and that is what prevents a double payout: the second
// close finds nothing left of the 37.
TEST_F(PanelFinishTest, ClosingAWonPanelPaysTheScoreOnce) {
    manager->SetScore(37);
    ShowAndClose(State::Win);
    EXPECT_EQ(money, 37);
    EXPECT_EQ(manager->score, 0);
    ShowAndClose(State::Win);
    EXPECT_EQ(money, 37);
}

TEST_F(PanelFinishTest, ClosingALostOrPausedPanelKeepsTheScore) {
    manager->SetScore(37);
    ShowAndClose(State::Loose);
    ShowAndClose(State::Pause);
    EXPECT_EQ(money, 0);
    EXPECT_EQ(manager->score, 37);
}

TEST_F(PanelFinishTest, WithNobodyToPayTheScoreIsKept) {
    // Replaces the whole event and so drops the fixture's listener. Clearing the score with no
    // receiver would lose the money, so it is kept and a warning is logged.
    panel->onMoneyEarned = {};
    manager->SetScore(37);
    CaptureLog log;
    ShowAndClose(State::Win);
    EXPECT_EQ(manager->score, 37);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// A score of -5 pays nothing and is still cleared, so the debt does not carry over.
TEST_F(PanelFinishTest, ANegativeScoreNeverTakesMoney) {
    manager->SetScore(-5);
    ShowAndClose(State::Win);
    EXPECT_EQ(money, 0);
    EXPECT_EQ(manager->score, 0);
}

TEST_F(PanelFinishTest, PayingLogsTheScoreWhenTheManagerAsks) {
    manager->useDebugLogs = true;
    manager->SetScore(3);
    CaptureLog log;
    panel->AddScore();
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Score Added: 3"}));
}

// Without AdsActionPanel the check leaves the manager's continue panel hidden. Once it is set, the
// same call shows that panel.
TEST_F(PanelFinishTest, TheContinueCheckNeedsAnAdvertActionPanel) {
    Platform::GameObject* continueObject = scene.CreateObject("PanelContinue");
    continueObject->SetActive(false);
    manager->panelContinue = continueObject->AddComponent<UIPanelBase>();

    panel->CheckContinue();
    EXPECT_FALSE(continueObject->activeSelf());
    panel->AdsActionPanel = scene.CreateObject("AdsAction");
    panel->CheckContinue();
    EXPECT_TRUE(continueObject->activeSelf());
}

}  // namespace
}  // namespace Orvel::Core
