#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameWindowFixture.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "model/MatchState.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Model::MatchState;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

std::string Record(GameWindow& window) {
    return window.store().GetString("savedMatch", "");
}

void Roll(GameWindow& window) {
    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_TRUE(window.FramesUntil(
        [&] { return window.game().playerManager->turnPhase() == Phase::Placing; }, 600));
}

// The game started again over a store holding `record` (consent given before).
std::unique_ptr<GameWindow> Reopen(const std::string& record) {
    auto window = std::make_unique<GameWindow>(540, 960, 5, [&](Platform::PreferenceStore& store) {
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("configAutoDices", 0);
        store.SetString("savedMatch", record);
    });
    window->Frame();
    return window;
}

// A human's match left after a roll, and again after a placement, a bot's turn and the next
// roll, is continued on the next start from the menu's offer exactly as it was left: the
// board painted again, the scores, lives, templates, corners, whose turn and the same roll on
// the dice with its rectangle at the corner; the human places it and the match goes on.
TEST(ResumeTest, TheMenuOffersTheUnfinishedMatchAndContinuesItWhereItWasLeft) {
    Platform::CaptureLog log;
    std::string firstRoll;
    std::string secondRoll;
    std::optional<MatchState> left;
    bool placeableThen = false;
    {
        GameWindow window(540, 960, 11, [](Platform::PreferenceStore& store) {
            store.SetInt("GDPR_Accepted", 1);
        });
        ASSERT_TRUE(window.ok()) << window.error();
        EXPECT_EQ(window.scene().Find("ContinueButton"), nullptr);
        ASSERT_TRUE(QuickMatchToTheRoll(window));
        EXPECT_EQ(Record(window), "");  // nothing is saved before the first roll
        Roll(window);
        firstRoll = Record(window);
        ASSERT_FALSE(firstRoll.empty());
        ASSERT_TRUE(window.Tap("ConfirmButton"));
        ASSERT_TRUE(window.FramesUntil(
            [&] {
                return window.game().playerManager->turnPhase() == Phase::WaitingForRoll &&
                       Interactable(window.scene(), "RollButton");
            },
            1200));
        Roll(window);
        left = window.game().playerManager->CaptureMatch();
        ASSERT_TRUE(left);
        secondRoll = Record(window);
        EXPECT_EQ(secondRoll, Model::WriteMatchState(*left));
        placeableThen = Interactable(window.scene(), "ConfirmButton");
    }
    ASSERT_EQ(left->cycle.step, 3);
    ASSERT_GT(left->players[1].score, 0);

    auto again = Reopen(secondRoll);
    Platform::GameObject* offer = again->scene().Find("ContinueButton");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->FindChild("Detail")->GetComponent<Platform::Text>()->text,
              std::to_string(left->board.Width()) + " x " + std::to_string(left->board.Height()) +
                  ", 2 players, turn 3");
    ASSERT_TRUE(again->Tap("ContinueButton"));
    auto& game = again->game();
    ASSERT_TRUE(
        again->FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 120));
    const std::optional<MatchState> resumed = game.playerManager->CaptureMatch();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(*resumed, *left);
    for (int y = 0; y < left->board.Height(); ++y) {
        for (int x = 0; x < left->board.Width(); ++x) {
            const int owner = left->board.Owner({x, y});
            const auto& players = game.playerManager->playerInfos;
            const Platform::TileRef expected =
                owner < 0 ? nullptr
                          : players[static_cast<std::size_t>(owner)]->playerTemplate->data.tile;
            ASSERT_EQ(game.map->layer_players->GetTile({x, y, 0}), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(game.dice->dices[0].DiceValue(), left->roll->x);
    EXPECT_EQ(game.dice->dices[1].DiceValue(), left->roll->y);
    EXPECT_EQ(game.map->GetSelection().size(),
              static_cast<std::size_t>(left->roll->x * left->roll->y));
    EXPECT_EQ(Interactable(again->scene(), "ConfirmButton"), placeableThen);
    EXPECT_FALSE(Interactable(again->scene(), "RollButton"));  // the roll is kept, not redone
    again.reset();

    // From the first roll's record the human places the kept roll, and the bot plays on.
    auto first = Reopen(firstRoll);
    ASSERT_TRUE(first->Tap("ContinueButton"));
    auto& firstGame = first->game();
    ASSERT_TRUE(
        first->FramesUntil([&] { return Interactable(first->scene(), "ConfirmButton"); }, 120));
    MatchState read;
    ASSERT_EQ(Model::ReadMatchState(firstRoll, read), "");
    ASSERT_TRUE(first->Tap("ConfirmButton"));
    EXPECT_EQ(firstGame.playerManager->playerInfos[0]->Score(), read.roll->x * read.roll->y);
    ASSERT_TRUE(first->FramesUntil(
        [&] {
            return firstGame.playerManager->currentStep == 3 &&
                   firstGame.playerManager->turnPhase() == Phase::WaitingForRoll;
        },
        1200));
    EXPECT_GT(firstGame.playerManager->playerInfos[1]->Score(), 0);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Warning).empty());
}

// A new match over the unfinished one asks first: "stay" keeps it on offer, "new match"
// removes it and starts the new match.
TEST(ResumeTest, ANewMatchOverTheUnfinishedOneAsksAndThenRemovesIt) {
    Platform::CaptureLog log;
    std::string record;
    {
        GameWindow window(540, 960, 11, [](Platform::PreferenceStore& store) {
            store.SetInt("GDPR_Accepted", 1);
        });
        ASSERT_TRUE(window.ok()) << window.error();
        ASSERT_TRUE(QuickMatchToTheRoll(window));
        Roll(window);
        record = Record(window);
    }
    auto window = Reopen(record);
    auto ask = [&](const char* answer) {
        ASSERT_TRUE(window->Tap("FastGameButton"));
        ASSERT_TRUE(
            window->FramesUntil([&] { return Interactable(window->scene(), answer); }, 120));
        EXPECT_EQ(window->game().playerManager->turnPhase(), Phase::None);
        ASSERT_TRUE(window->Tap(answer));
    };
    ask("KeepMatchButton");
    EXPECT_TRUE(
        window->FramesUntil([&] { return Interactable(window->scene(), "ContinueButton"); }, 120));
    EXPECT_EQ(Record(*window), record);
    ask("NewMatchYesButton");
    ASSERT_TRUE(window->FramesUntil(
        [&] { return window->game().playerManager->turnPhase() == Phase::WaitingForRoll; }, 600));
    EXPECT_FALSE(window->store().HasKey("savedMatch"));
    EXPECT_EQ(window->game().playerManager->currentStep, 1);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
