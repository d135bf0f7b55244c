#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/PlacementHint.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "model/MatchState.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Model::MatchState;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// A quick match against a bot with the roll button, `allowUndo` and `hint` as stored.
std::unique_ptr<GameWindow> QuickMatch(bool allowUndo, bool hint = false) {
    auto window = std::make_unique<GameWindow>(540, 960, 11, [&](Platform::PreferenceStore& store) {
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("configAutoDices", 0);
        store.SetInt("configAllowUndo", allowUndo ? 1 : 0);
        store.SetInt("configPlacementHint", hint ? 1 : 0);
    });
    window->Frame();
    EXPECT_TRUE(window->Tap("FastGameButton"));
    EXPECT_TRUE(
        window->FramesUntil([&] { return Interactable(window->scene(), "RollButton"); }, 600));
    return window;
}

// The human's roll, then the state just before the placement.
MatchState RollAndPlace(GameWindow& window) {
    auto& players = *window.game().playerManager;
    EXPECT_TRUE(window.Tap("RollButton"));
    EXPECT_TRUE(
        window.FramesUntil([&] { return Interactable(window.scene(), "ConfirmButton"); }, 600));
    const std::optional<MatchState> before = players.CaptureMatch();
    EXPECT_TRUE(window.Tap("ConfirmButton"));
    return before.value_or(MatchState{});
}

bool HumanWaitsForTheRoll(GameWindow& window) {
    return window.FramesUntil(
        [&] {
            return window.game().playerManager->turnPhase() == Phase::WaitingForRoll &&
                   Interactable(window.scene(), "RollButton");
        },
        1200);
}

// Undo takes the match back to just before the human's placement, the bot's turn since
// included, with the same roll laid again at the corner; one step only; the record follows.
TEST(UndoTest, UndoTakesBackTheLastHumanPlacementAndTheBotTurnsAfterItKeepingTheRoll) {
    Platform::CaptureLog log;
    auto window = QuickMatch(true);
    ASSERT_TRUE(window->ok()) << window->error();
    auto& players = *window->game().playerManager;
    ASSERT_NE(window->scene().Find("UndoButton"), nullptr);
    EXPECT_FALSE(Interactable(window->scene(), "UndoButton"));  // nothing placed yet

    const MatchState before = RollAndPlace(*window);
    ASSERT_TRUE(HumanWaitsForTheRoll(*window));
    ASSERT_GT(players.playerInfos[1]->Score(), 0);  // the bot has played
    ASSERT_TRUE(Interactable(window->scene(), "UndoButton"));

    ASSERT_TRUE(window->Tap("UndoButton"));
    const std::optional<MatchState> undone = players.CaptureMatch();
    ASSERT_TRUE(undone);
    MatchState same = *undone;
    same.turn = before.turn;  // the undone turn is a new turn of the machine
    EXPECT_EQ(same, before);
    EXPECT_EQ(players.turnPhase(), Phase::Placing);
    EXPECT_EQ(window->game().map->GetSelection().size(),
              static_cast<std::size_t>(before.roll->x * before.roll->y));
    EXPECT_EQ(window->store().GetString("savedMatch", ""), Model::WriteMatchState(*undone));
    window->Frame();
    EXPECT_FALSE(Interactable(window->scene(), "UndoButton"));  // one step

    // Placed again, the match goes on, and the new placement may be taken back.
    ASSERT_TRUE(Interactable(window->scene(), "ConfirmButton"));
    ASSERT_TRUE(window->Tap("ConfirmButton"));
    EXPECT_EQ(players.playerInfos[0]->Score(), before.roll->x * before.roll->y);
    ASSERT_TRUE(HumanWaitsForTheRoll(*window));
    EXPECT_TRUE(Interactable(window->scene(), "UndoButton"));

    // Not once the match has ended.
    players.Finish();
    window->Frame();
    EXPECT_FALSE(players.CanUndo());
    EXPECT_FALSE(Interactable(window->scene(), "UndoButton"));
    EXPECT_FALSE(players.Undo());
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

// A placed roll's history line tells what it gained ("Player 1 rolled 4 x 3: +12"), the bot's
// too; undone, the roll is told as not placed again.
TEST(UndoTest, TheHistoryTellsWhatEachPlacementGainedUntilItIsUndone) {
    auto window = QuickMatch(true);
    ASSERT_TRUE(window->ok()) << window->error();
    auto& players = *window->game().playerManager;
    const auto* history = Orvel::MultiMap::ActionHistory::instance();
    ASSERT_NE(history, nullptr);

    RollAndPlace(*window);
    const std::size_t humanRoll = history->entries().size() - 1;
    const std::string placed = history->entries()[humanRoll].GetString();
    EXPECT_TRUE(placed.ends_with(": +" + std::to_string(players.playerInfos[0]->Score())))
        << placed;
    ASSERT_TRUE(HumanWaitsForTheRoll(*window));
    const auto& botRoll = history->entries()[humanRoll + 1];
    EXPECT_EQ(botRoll.key, "Plotora/BotRoll");
    EXPECT_EQ(botRoll.gain, std::optional<int>(players.playerInfos[1]->Score()));

    ASSERT_TRUE(window->Tap("UndoButton"));
    ASSERT_EQ(history->entries().size(), humanRoll + 1);
    EXPECT_EQ(history->entries().back().gain, std::nullopt);
    EXPECT_EQ(history->entries().back().GetString().find(": +"), std::string::npos);
}

// Every text the match screen shows, in order; the tutorial's card, which goes its own way
// through the lessons, left out.
std::vector<std::string> ScreenTexts(GameWindow& window) {
    std::vector<std::string> texts;
    Platform::GameObject* screen = window.scene().Find("MatchScreen");
    if (!screen) {
        return texts;
    }
    for (const Platform::Text* text : screen->GetComponentsInChildren<Platform::Text>(false)) {
        bool tutorial = false;
        for (const Platform::GameObject* at = text->gameObject(); at; at = at->parent()) {
            tutorial = tutorial || at->name() == "TutorialCard";
        }
        if (!tutorial) {
            texts.push_back(text->text);
        }
    }
    return texts;
}

// Undone while the human's next roll waits to be placed (the same phase and seat as the
// restored turn), the screen shows the restored turn throughout: the status line names the
// restored roll, the hint and the gain are its own, and the history drops what was undone.
TEST(UndoTest, EverythingOnScreenFollowsTheRestoredRoll) {
    Platform::CaptureLog log;
    auto match = QuickMatch(true, true);
    ASSERT_TRUE(match->ok()) << match->error();
    GameWindow& window = *match;
    auto& players = *window.game().playerManager;
    const auto humanRolls = [&] {
        return window.Tap("RollButton") &&
               window.FramesUntil(
                   [&] { return players.currentID == 0 && players.turnPhase() == Phase::Placing; },
                   600);
    };
    ASSERT_TRUE(humanRolls());
    window.Frame();
    const auto* hint = window.scene().FindFirst<Orvel::Game::ZoneControl::PlacementHint>();
    ASSERT_NE(hint, nullptr);
    const std::vector<std::string> texts = ScreenTexts(window);
    const Model::Cells shaded = hint->Shaded();
    const Model::Cells reached = hint->Reached();
    const std::string caption = window.game().map->layer_selections->caption;
    const auto* history = Orvel::MultiMap::ActionHistory::instance();
    ASSERT_NE(history, nullptr);
    const std::size_t entries = history->entries().size();
    ASSERT_FALSE(shaded.empty());

    ASSERT_TRUE(window.Tap("ConfirmButton"));
    ASSERT_TRUE(HumanWaitsForTheRoll(window));
    ASSERT_TRUE(humanRolls());
    window.Frame();
    ASSERT_GT(history->entries().size(), entries);
    ASSERT_NE(ScreenTexts(window), texts);

    ASSERT_TRUE(window.Tap("UndoButton"));
    window.Frame();
    ASSERT_EQ(players.turnPhase(), Phase::Placing);
    EXPECT_EQ(history->entries().size(), entries);
    EXPECT_EQ(hint->Shaded(), shaded);
    EXPECT_EQ(hint->Reached(), reached);
    EXPECT_EQ(window.game().map->layer_selections->caption, caption);
    EXPECT_EQ(ScreenTexts(window), texts);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

// Without the setting there is no undo button and nothing to take back.
TEST(UndoTest, WithoutTheSettingThereIsNoUndo) {
    Platform::CaptureLog log;
    auto window = QuickMatch(false);
    ASSERT_TRUE(window->ok()) << window->error();
    RollAndPlace(*window);
    ASSERT_TRUE(HumanWaitsForTheRoll(*window));
    EXPECT_EQ(window->scene().Find("UndoButton"), nullptr);
    EXPECT_FALSE(window->game().playerManager->CanUndo());
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
