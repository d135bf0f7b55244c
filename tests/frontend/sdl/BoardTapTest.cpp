#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/GameManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/Log.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
using Platform::CellPos;

// The board's taps as the match screen would set them up: a press anywhere moves the
// rectangle there, and a near miss of ~44 window pixels grabs it.
void TapToMove(Orvel::MultiMap::MapManager& map) {
    map.moveSelectionByTile = false;
    map.moveSelectionToPress = true;
    map.selectionGrabPixels = 44.0f;
}

bool Contains(const std::vector<CellPos>& cells, CellPos cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// A quick match on the largest board, the human's rectangle waiting to be placed.
class BoardTap : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<GameWindow>(540, 960, 21, [](Platform::PreferenceStore& store) {
            store.SetInt("GDPR_Accepted", 1);
            store.SetInt("savedMapSize", 3);
        });
        ASSERT_TRUE(window->ok()) << window->error();
        game().playerManager->configAutoDices(false);
        TapToMove(*game().map);
        window->Frame();
    }

    void StartAndRoll() {
        ASSERT_TRUE(window->Tap("FastGameButton"));
        ASSERT_TRUE(window->FramesUntil(
            [&] { return game().playerManager->turnPhase() == Phase::WaitingForRoll; }, 120));
        for (int i = 0; i < 30; ++i) {
            window->Frame();  // the match screen comes up over the menu
        }
        game().playerManager->PlayerDices();
        ASSERT_TRUE(window->FramesUntil(
            [&] { return game().playerManager->turnPhase() == Phase::Placing; }, 600));
    }

    Scenes::GameScene& game() { return window->game(); }
    std::unique_ptr<GameWindow> window;
};

// A tap on a free cell far from the rectangle moves the rectangle onto it, its legality is
// judged again, and a drag goes on from there.
TEST_F(BoardTap, ATapOnAFreeCellMovesTheRectangleThere) {
    StartAndRoll();
    auto* map = game().map;
    const std::vector<CellPos> laid = map->GetSelection();
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Green());  // at its corner
    const CellPos target{15, 15, 0};
    ASSERT_FALSE(Contains(laid, target));
    window->Press(window->CellPoint(target));
    window->Release(window->CellPoint(target));
    const std::vector<CellPos> moved = map->GetSelection();
    EXPECT_EQ(moved.size(), laid.size());
    EXPECT_TRUE(Contains(moved, target));
    // Away from every marker: judged illegal at once, with the outline to say so.
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Red());
    EXPECT_EQ(map->layer_selections->outline, Platform::TileLayer::Outline::Dashed);
    EXPECT_FALSE(game().gameManager->btnConfirm->interactable);
    // A drag from the rectangle's new place moves it on.
    window->Press(window->CellPoint(target));
    window->Move(window->CellPoint(target + CellPos{2, 0, 0}));
    window->Release(window->CellPoint(target + CellPos{2, 0, 0}));
    EXPECT_TRUE(Contains(map->GetSelection(), target + CellPos{2, 0, 0}));
    EXPECT_EQ(map->GetSelection().size(), laid.size());
    // The gain is shown as long as the human places.
    EXPECT_EQ(map->layer_selections->caption, "+" + std::to_string(laid.size()));
}

// A 1 x 1 rectangle on a 30 x 30 board is a cell of ~17 pixels: a press that misses it by
// one cell grabs it where it lies instead of moving it.
TEST_F(BoardTap, ANearMissGrabsASmallRectangle) {
    StartAndRoll();
    auto* map = game().map;
    map->ClearSelection();
    map->AddSelection({10, 10, 0}, {1, 1}, {1, 1});
    const CellPos miss{11, 11, 0};
    window->Press(window->CellPoint(miss));
    window->Move(window->CellPoint(miss + CellPos{3, 0, 0}));
    window->Release(window->CellPoint(miss + CellPos{3, 0, 0}));
    EXPECT_EQ(map->GetSelection(), (std::vector<CellPos>{{13, 10, 0}}));
}

// A press released without moving past a few pixels is a tap, near the rectangle or on it
// too: the rectangle moves onto the tapped cell (centred on it), so a step of one cell needs
// no drag.
TEST_F(BoardTap, ATapNearOrOnTheRectangleMovesItThere) {
    StartAndRoll();
    auto* map = game().map;
    struct Case {
        CellPos at;
        Platform::IntPair size;
        CellPos tap;
        int wobble;  // window pixels the finger slips before it lifts
        CellPos lowerLeft;
    };
    const Case cases[] = {
        {{10, 10, 0}, {1, 1}, {11, 11, 0}, 0, {11, 11, 0}},  // a near miss
        {{10, 10, 0}, {1, 1}, {12, 10, 0}, 2, {12, 10, 0}},  // two cells off, a slight slip
        {{10, 10, 0}, {3, 3}, {12, 12, 0}, 0, {11, 11, 0}},  // inside, off its middle
    };
    for (const Case& c : cases) {
        map->ClearSelection();
        map->AddSelection(c.at, {1, 1}, c.size);
        const GameWindow::Point at = window->CellPoint(c.tap);
        window->Press(at);
        window->Move({at.x + c.wobble, at.y});
        window->Release({at.x + c.wobble, at.y});
        const std::vector<CellPos> cells = map->GetSelection();
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.size.x * c.size.y));
        EXPECT_EQ(*std::min_element(cells.begin(), cells.end(),
                                    [](CellPos a, CellPos b) { return a.x + a.y < b.x + b.y; }),
                  c.lowerLeft)
            << "tap on " << c.tap.x << ", " << c.tap.y;
    }
}

// During the step delay after the human's placement, and during the bot's roll and its
// delay, taps on the board end each wait; the human's next turn comes after a handful of
// frames instead of seconds.
TEST_F(BoardTap, TapsOnTheBoardHurryTheBotsTurn) {
    game().playerManager->configDelays(true);
    game().playerManager->configAnimations(true);
    StartAndRoll();
    ASSERT_TRUE(game().gameManager->btnConfirm->interactable);
    ASSERT_TRUE(window->Tap("ConfirmButton"));
    ASSERT_EQ(game().playerManager->turnPhase(), Phase::BetweenTurns);
    const int score = game().playerManager->playerInfos[0]->Score();
    int frames = 0;
    const GameWindow::Point free = window->CellPoint({15, 15, 0});
    while (game().playerManager->turnPhase() != Phase::WaitingForRoll && frames < 600) {
        window->Press(free);
        window->Release(free);
        frames += 2;
    }
    EXPECT_EQ(game().playerManager->turnPhase(), Phase::WaitingForRoll);
    EXPECT_LE(frames, 12);  // without taps: at least 2 s of delays and a roll of 1 s or more
    EXPECT_EQ(game().history->entries().size(), 2u);  // own roll, the bot's roll, no skip
    EXPECT_EQ(game().playerManager->playerInfos[0]->Score(), score);  // the taps placed nothing
    EXPECT_GT(game().playerManager->playerInfos[1]->Score(), 0);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
