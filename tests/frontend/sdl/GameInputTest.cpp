#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplate.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/TileLayer.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Game::ZoneControl::PlayerInfo;
using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
using Platform::CellPos;

std::vector<CellPos> Sorted(std::vector<CellPos> cells) {
    std::sort(cells.begin(), cells.end(),
              [](CellPos a, CellPos b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    return cells;
}

std::vector<CellPos> Shifted(const std::vector<CellPos>& cells, CellPos by) {
    std::vector<CellPos> moved;
    for (CellPos cell : cells) {
        moved.push_back(cell + by);
    }
    return Sorted(moved);
}

// A person's first turn against bots, with nothing but mouse events: the menu's quick match,
// the roll button, a drag of the rectangle off its corner (no longer placeable) and back onto
// it, and the place button.
TEST(GameInputTest, AHumanRollsDragsAndPlacesTheRectangleWithTheMouseAndTheTurnPasses) {
    Platform::CaptureLog log;
    // Consent given on an earlier start, so no prompt covers the menu.
    GameWindow window(540, 960, 11,
                      [](Platform::PreferenceStore& store) { store.SetInt("GDPR_Accepted", 1); });
    ASSERT_TRUE(window.ok()) << window.error();
    auto& game = window.game();
    game.playerManager->configAutoDices(false);
    window.Frame();

    ASSERT_TRUE(window.Tap("FastGameButton"));
    const auto& players = game.playerManager->playerInfos;
    ASSERT_EQ(players[0]->type, PlayerInfo::Type::Player);
    EXPECT_EQ(players[1]->type, PlayerInfo::Type::Bot);
    // The match screen comes up on the screen stack's next turn.
    ASSERT_TRUE(window.FramesUntil(
        [&] {
            return game.playerManager->turnPhase() == Phase::WaitingRoll &&
                   Interactable(window.scene(), "RollButton");
        },
        120));
    ASSERT_TRUE(window.Tap("RollButton"));
    ASSERT_TRUE(
        window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; }, 600));

    const std::vector<CellPos> placed = Sorted(game.map->GetSelection());
    ASSERT_FALSE(placed.empty());
    EXPECT_TRUE(Interactable(window.scene(), "ConfirmButton"));
    // The first rectangle lies in the player's corner: the way off it leads into the board.
    const CellPos step{placed.front().x == 0 ? 1 : -1, 0, 0};
    const CellPos grab = placed.front();

    window.Press(window.CellPoint(grab));
    window.Move(window.CellPoint(grab + step));
    window.Move(window.CellPoint(grab + step + step));
    EXPECT_EQ(Sorted(game.map->GetSelection()), Shifted(placed, step + step));
    EXPECT_FALSE(Interactable(window.scene(), "ConfirmButton"));
    EXPECT_EQ(game.map->layer_selections->color(), Platform::Color::Red());
    window.Move(window.CellPoint(grab + step));
    window.Move(window.CellPoint(grab));
    window.Release(window.CellPoint(grab));
    EXPECT_EQ(Sorted(game.map->GetSelection()), placed);
    EXPECT_EQ(game.map->layer_selections->color(), Platform::Color::Green());
    ASSERT_TRUE(Interactable(window.scene(), "ConfirmButton"));

    ASSERT_TRUE(window.Tap("ConfirmButton"));
    const Platform::TileRef own = players[0]->playerTemplate->data.tile;
    for (CellPos cell : placed) {
        EXPECT_EQ(game.map->layer_players->GetTile(cell), own) << cell.x << "," << cell.y;
    }
    EXPECT_EQ(players[0]->Score(), static_cast<int>(placed.size()));
    ASSERT_TRUE(window.FramesUntil([&] { return game.history->entries().size() >= 2; }, 600));
    EXPECT_EQ(game.history->entries()[1].key, "Plotora/BotRoll");
    EXPECT_EQ(game.playerManager->currentID, 1);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
