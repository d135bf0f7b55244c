#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneSteps.h"
#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "model/BotSearch.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

namespace {

namespace Model = ::ZoneControl::Model;
using Model::BotLevel;
using Orvel::Game::ZoneControl::PlayerInfo;
using Orvel::Game::ZoneControl::PlayerManager;
using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;
using ZoneControl::Scenes::MatchFlow;
using Phase = PlayerManager::TurnPhase;

// The headless game scene (no interface, no delays) on the smallest board, a configured match
// of `total` players, `humans` of them first, in corners 0, 1, 2, 3.
struct Game {
    Game(int total, int humans, std::uint64_t seed) {
        store.SetInt("savedMapSize", 0);
        store.SetInt("savedTotal", total);
        store.SetInt("savedSplit", humans);
        store.SetString("savedPlayerPlaces", "0:1:2:3");
        store.SetInt("configAutoDices", 0);
        Platform::Time::Reset();
        Platform::Random::Seed(seed);
        GameSceneOptions options(store);
        options.fast = true;
        options.buildInterface = false;
        game = GameSceneBuilder::Build(scene, options);
        driver.Step(1);
        players().playerPlaces = std::vector<int>{0, 1, 2, 3};
        players().playerPlaces->resize(static_cast<std::size_t>(total));
    }
    ~Game() { Platform::PreferenceStore::SetCurrent(nullptr); }

    PlayerManager& players() { return *game.playerManager; }
    void Start() {
        game.flow->nextMatch = MatchFlow::MatchKind::Configured;
        game.flow->StartNextMatch();
    }
    bool PlayToTheEnd() {
        return driver.StepUntil([&] { return players().turnPhase() == Phase::Finished; }, 50000);
    }

    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

// Every turn of a bots-only match: whose it was and the lives that player had.
struct Turn {
    int player;
    int lives;
};

// With lastStanding a player without lives is out and passed over while the others play on;
// the panel shows who is out and the finish ranks by the turn cycle. Without it (the
// described game) the first player out ends the match.
TEST(MatchVariantsTest, LastStandingPassesOverPlayersWhoAreOutAndRanksByTheCycle) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;  // a bot without a growth cell says so
    for (const bool lastStanding : {false, true}) {
        SCOPED_TRACE(lastStanding ? "lastStanding" : "described");
        Game run(4, 0, 14);
        PlayerManager& players = run.players();
        players.currentConfig.lastStanding = lastStanding;
        std::vector<Turn> turns;
        players.onTurnPhaseChanged.AddListener([&] {
            const int id = players.currentID;
            if (players.turnPhase() == Phase::BotTurn && id >= 0 &&
                (turns.empty() || players.currentStep != static_cast<int>(turns.size()))) {
                turns.push_back({id, players.playerInfos[static_cast<std::size_t>(id)]->Life()});
            }
        });
        run.Start();
        ASSERT_TRUE(run.PlayToTheEnd());

        int out = 0;
        for (int i = 0; i < players.CountPlayers(); ++i) {
            out += players.playerInfos[static_cast<std::size_t>(i)]->Life() <= 0 ? 1 : 0;
        }
        for (const Turn& turn : turns) {
            EXPECT_GT(turn.lives, 0) << "player " << turn.player << " had a turn while out";
        }
        if (!lastStanding) {
            EXPECT_EQ(out, 1);
            continue;
        }
        // Played on after the first went out, to the last one standing.
        ASSERT_EQ(out, 3);
        const auto& panel = *players.playerScorePanel;
        for (int i = 0; i < players.CountPlayers(); ++i) {
            const bool isOut = players.playerInfos[static_cast<std::size_t>(i)]->Life() <= 0;
            const auto* group = panel.playerScoreUIs[static_cast<std::size_t>(i)]
                                    .main->GetComponent<Platform::CanvasGroup>();
            EXPECT_EQ(group ? group->alpha : 1.0f, isOut ? 0.4f : 1.0f) << "player " << i;
        }
        EXPECT_EQ(run.game.flow->FinishRanking(), players.Ranking());
    }
}

// With fullBoardEnds the match ends as the last free cell is taken, with every player still
// in; without it the players go on until one runs out of lives.
TEST(MatchVariantsTest, FullBoardEndsTheMatchWhenNoCellIsFree) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    for (const bool fullBoardEnds : {false, true}) {
        SCOPED_TRACE(fullBoardEnds ? "fullBoardEnds" : "described");
        Game run(2, 0, 5);
        PlayerManager& players = run.players();
        players.currentConfig.fullBoardEnds = fullBoardEnds;
        players.currentConfig.replaceOther = true;  // the board fills before anyone is stuck
        run.Start();
        ASSERT_TRUE(run.PlayToTheEnd());
        const Model::Board& board = *run.game.map->ModelBoard();
        const bool someoneOut =
            players.playerInfos[0]->Life() <= 0 || players.playerInfos[1]->Life() <= 0;
        if (fullBoardEnds) {
            EXPECT_EQ(board.CountFree(), 0);
            EXPECT_FALSE(someoneOut);
        } else {
            EXPECT_TRUE(someoneOut);
        }
    }
}

// With cornerTouch the growth markers a human sees include the cell touching the territory
// only by a corner, and a rectangle there may be placed.
TEST(MatchVariantsTest, CornerTouchMarksTheDiagonalCellForAHuman) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    for (const bool cornerTouch : {false, true}) {
        SCOPED_TRACE(cornerTouch ? "cornerTouch" : "described");
        Game run(2, 2, 8);
        PlayerManager& players = run.players();
        players.currentConfig.cornerTouch = cornerTouch;
        run.Start();
        auto placeNow = [&] {
            players.PlayerDices();
            run.driver.StepUntil([&] { return players.turnPhase() == Phase::Placing; }, 100);
        };
        placeNow();
        ASSERT_EQ(players.turnPhase(), Phase::Placing);
        const PlayerInfo& first = *players.playerInfos[0];
        const std::vector<Platform::CellPos> rectangle = run.game.map->GetSelection();
        players.PlayerConfirm();
        ASSERT_TRUE(run.driver.StepUntil(
            [&] { return players.currentID == 1 && players.turnPhase() == Phase::WaitingForRoll; },
            100));
        placeNow();
        players.PlayerConfirm();
        ASSERT_TRUE(run.driver.StepUntil(
            [&] { return players.currentID == 0 && players.turnPhase() == Phase::WaitingForRoll; },
            100));
        placeNow();
        ASSERT_EQ(players.turnPhase(), Phase::Placing);
        // The first rectangle grew from corner (0, 0): the cell beyond its far corner.
        int farX = 0;
        int farY = 0;
        for (const Platform::CellPos cell : rectangle) {
            farX = std::max(farX, cell.x);
            farY = std::max(farY, cell.y);
        }
        const Platform::CellPos diagonal{farX + 1, farY + 1, 0};
        ASSERT_NE(run.game.map->layer_players->GetTile(diagonal), first.playerTemplate->data.tile);
        EXPECT_EQ(
            run.game.map->layer_markers->GetTile(diagonal) == first.playerTemplate->data.marker,
            cornerTouch);
    }
}

// A bot's level reaches its choice: a Normal bot's every placement gains as many cells as the
// best legal place would; an Easy bot's uniform choice does not always.
TEST(MatchVariantsTest, ABotPlaysAtItsLevel) {
    SceneSteps::ForgetStore forget;
    Platform::CaptureLog log;
    for (const BotLevel level : {BotLevel::Easy, BotLevel::Normal}) {
        SCOPED_TRACE(std::string(Model::BotLevelName(level)));
        Game run(2, 0, 9);
        PlayerManager& players = run.players();
        players.botLevels = {level, level};
        int placements = 0;
        int belowBest = 0;
        std::optional<int> best;
        int scoreBefore = 0;
        int mover = -1;
        players.onMatchSaved.AddListener([&] {
            const auto state = players.CaptureMatch();
            ASSERT_TRUE(state);
            if (state->phase == Model::TurnPhase::Placing && state->roll) {
                mover = state->currentPlayer;
                const PlayerInfo& player = *players.playerInfos[static_cast<std::size_t>(mover)];
                scoreBefore = player.Score();
                best.reset();
                if (scoreBefore == 0) {
                    return;  // the first rectangle lies at the corner: no choice
                }
                const auto corner = player.spawnPoint;
                Model::Cells selection;
                for (const Platform::CellPos cell : Orvel::MultiMap::MapManager::SelectionCells(
                         corner.Position(), corner.Direction(), {state->roll->x, state->roll->y})) {
                    selection.push_back({cell.x, cell.y});
                }
                Model::BotSearch search;
                for (const Model::Cell offset : search.Find(state->board, mover, selection,
                                                            Model::PlacementOf(state->rules))) {
                    int gain = 0;
                    for (const Model::Cell cell : Model::Translate(selection, offset)) {
                        // Under the default rules only free cells change hands.
                        gain += state->board.Owner(cell) == Model::Board::kNone ? 1 : 0;
                    }
                    best = std::max(best.value_or(0), gain);
                }
            } else if (state->phase == Model::TurnPhase::Judged && best && mover >= 0) {
                ++placements;
                const int gained =
                    players.playerInfos[static_cast<std::size_t>(mover)]->Score() - scoreBefore;
                EXPECT_LE(gained, *best);
                belowBest += gained < *best ? 1 : 0;
                best.reset();
            }
        });
        players.saveMatch = true;
        run.Start();
        ASSERT_TRUE(run.PlayToTheEnd());
        ASSERT_GT(placements, 10);
        if (level == BotLevel::Normal) {
            EXPECT_EQ(belowBest, 0);
        } else {
            EXPECT_GT(belowBest, 0);
        }
    }
}

}  // namespace
