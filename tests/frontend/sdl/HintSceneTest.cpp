#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/MapManager.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "match/GameManager.h"
#include "match/PlacementHint.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "model/Board.h"
#include "model/MatchRules.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/TurnCue.h"

namespace {

namespace ZC = Orvel::Game::ZoneControl;
namespace Model = ZoneControl::Model;
using Phase = ZC::PlayerManager::TurnPhase;
using CellSet = std::set<std::pair<int, int>>;

// One human (slot 1) against one bot on the 15 x 15 board, rolled by hand: the test gives the
// human's roll its result, as the dice would.
class HintScene {
public:
    explicit HintScene(bool hintOn) {
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("savedMapSize", 0);
        store.SetInt("savedTotal", 2);
        store.SetInt("savedSplit", 1);
        store.SetInt("configAutoDices", 0);
        store.SetInt("configAnimations", 0);
        store.SetInt("configDelays", 0);
        store.SetInt("configPlacementHint", hintOn ? 1 : 0);
        Platform::Time::Reset();
        Platform::Random::Seed(11);
        game = ZoneControl::Scenes::GameSceneBuilder::Build(
            scene, ZoneControl::Scenes::GameSceneOptions(store));
        driver.Step(1);
        hint = scene.FindFirst<ZC::PlacementHint>(Platform::FindInactive::Include);
        cue = scene.FindFirst<ZoneControl::Scenes::TurnCue>(Platform::FindInactive::Include);
        layer = scene.Find("Hint")->GetComponent<Platform::TileLayer>();
        Press("CustomGameButton");
        driver.StepUntil(
            [&] {
                const auto* top = game.screens->Current;
                return top && !top->Transition() && !game.screens->pending() &&
                       top->gameObject()->name() == "ConfigScreen";
            },
            120);
        Press("StartButton");
    }
    ~HintScene() { Platform::PreferenceStore::SetCurrent(nullptr); }

    // Presses the named button once it is on the screen (screens slide in).
    void Press(const std::string& name) {
        Platform::GameObject* object = nullptr;
        driver.StepUntil([&] { return (object = scene.Find(name)) != nullptr; }, 120);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Platform::Button>()->Press();
    }
    // Waits for the human's roll button, rolls and lands the dice on `roll`.
    bool HumanRolls(Platform::IntPair roll) {
        ZC::PlayerManager& players = *game.playerManager;
        if (!driver.StepUntil(
                [&] {
                    return players.currentID == 0 && players.turnPhase() == Phase::WaitingForRoll;
                },
                2000)) {
            ADD_FAILURE() << "no roll for the human: slot " << players.currentID << " in phase "
                          << static_cast<int>(players.turnPhase());
            return false;
        }
        players.PlayerDices();
        players.GotDices(0, roll);
        return true;
    }
    CellSet Shaded() const {
        CellSet cells;
        for (const Model::Cell& cell : hint->Shaded()) {
            cells.insert({cell.x, cell.y});
        }
        return cells;
    }
    CellSet Reached() const {
        CellSet cells;
        for (const Model::Cell& cell : hint->Reached()) {
            cells.insert({cell.x, cell.y});
        }
        return cells;
    }
    // The cells of `cells` that someone owns.
    CellSet Taken(const CellSet& cells) const {
        CellSet taken;
        for (const auto& [x, y] : cells) {
            if (game.map->ModelBoard()->Owner({x, y}) != Model::Board::kNone) {
                taken.insert({x, y});
            }
        }
        return taken;
    }
    // The cells of the hint's layer that carry `tile`.
    CellSet LayerCells(Platform::TileRef tile) const {
        CellSet cells;
        layer->ForEachTile([&](Platform::CellPos cell, Platform::TileRef at) {
            if (at == tile) {
                cells.insert({cell.x, cell.y});
            }
        });
        return cells;
    }
    CellSet LayerCells() const {
        CellSet cells;
        layer->ForEachTile([&](Platform::CellPos cell, Platform::TileRef) {
            cells.insert({cell.x, cell.y});
        });
        return cells;
    }
    // Waits for the human's next turn, then gives every free cell to the bot: the human has no
    // cell to grow into. Whether the turn came.
    bool BotTakesTheBoardBeforeTheHumansTurn() {
        const bool turn = driver.StepUntil(
            [&] {
                return game.playerManager->currentID == 0 &&
                       game.playerManager->turnPhase() == Phase::WaitingForRoll;
            },
            2000);
        game.map->FillPlayerRect(TileOf(1), {0, 0, 15, 15}, false, false);
        return turn;
    }
    Platform::TileRef TileOf(int slot) const {
        return game.playerManager->playerInfos[static_cast<std::size_t>(slot)]
            ->playerTemplate->data.tile;
    }
    // Every cell some legal place of a width x height rectangle covers, place by place.
    CellSet Coverable(int width, int height) const {
        const Model::Board& board = *game.map->ModelBoard();
        const int player = game.map->ModelPlayer(TileOf(0));
        const Model::PlacementRules rules =
            Model::PlacementOf(game.playerManager->currentConfig.Rules());
        CellSet cells;
        for (int y0 = 0; y0 + height <= board.Height(); ++y0) {
            for (int x0 = 0; x0 + width <= board.Width(); ++x0) {
                if (!board.IsLegal({x0, y0, width, height}, player, rules)) {
                    continue;
                }
                for (int y = y0; y < y0 + height; ++y) {
                    for (int x = x0; x < x0 + width; ++x) {
                        cells.insert({x, y});
                    }
                }
            }
        }
        return cells;
    }

    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    ZoneControl::Scenes::GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
    ZC::PlacementHint* hint = nullptr;
    ZoneControl::Scenes::TurnCue* cue = nullptr;
    Platform::TileLayer* layer = nullptr;
};

// With the setting on: the first roll shades the rectangle at the corner (the only place), a
// later one every free cell a legal place covers, as the board's rules judge each place, and
// only hatches the taken cells in reach; a placement clears both, and a roll that fits nowhere
// is told on the line under the board.
TEST(HintSceneTest, TheShadeCoversEveryLegalPlaceAndTheLineTellsOfNoPlace) {
    HintScene run(true);
    ASSERT_TRUE(run.HumanRolls({3, 2}));
    ASSERT_EQ(run.game.playerManager->turnPhase(), Phase::Placing);
    CellSet corner;
    for (const Platform::CellPos& cell : run.game.map->GetSelection()) {
        corner.insert({cell.x, cell.y});
    }
    EXPECT_EQ(corner.size(), 6u);
    EXPECT_EQ(run.Shaded(), corner);
    EXPECT_EQ(run.LayerCells(), corner);
    run.Press("ConfirmButton");
    EXPECT_TRUE(run.Shaded().empty());
    EXPECT_TRUE(run.LayerCells().empty());

    ASSERT_TRUE(run.HumanRolls({2, 4}));
    ASSERT_EQ(run.game.playerManager->turnPhase(), Phase::Placing);
    const CellSet expected = run.Coverable(2, 4);
    EXPECT_GT(expected.size(), corner.size());
    EXPECT_LT(expected.size(), 15u * 15u);
    const CellSet taken = run.Taken(expected);
    EXPECT_GE(taken.size(), corner.size());  // the first rectangle lies in reach
    CellSet free;
    std::set_difference(expected.begin(), expected.end(), taken.begin(), taken.end(),
                        std::inserter(free, free.end()));
    EXPECT_EQ(run.Shaded(), free);
    EXPECT_EQ(run.Reached(), taken);
    EXPECT_EQ(run.LayerCells(run.hint->shade), free);
    EXPECT_EQ(run.LayerCells(run.hint->reach), taken);
    EXPECT_NE(run.hint->reach, run.hint->shade);
    run.Press("ConfirmButton");
    EXPECT_TRUE(run.LayerCells().empty());
    EXPECT_TRUE(run.Reached().empty());

    ASSERT_TRUE(run.BotTakesTheBoardBeforeTheHumansTurn());
    const int lives = run.game.playerManager->playerInfos[0]->Life();
    ASSERT_TRUE(run.HumanRolls({1, 3}));
    // The line tells of it first; the skip, and the life it costs, come a moment later.
    const ZoneControl::Scenes::TurnCue::Cue line = run.cue->Current();
    EXPECT_EQ(line.key, "Hint/NoPlace");
    EXPECT_EQ(line.values, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(run.game.playerManager->playerInfos[0]->Life(), lives);
    EXPECT_FALSE(run.game.gameManager->btnConfirm->interactable);
    EXPECT_TRUE(run.driver.StepUntil(
        [&] { return run.game.playerManager->playerInfos[0]->Life() == lives - 1; }, 40));
    EXPECT_TRUE(run.LayerCells().empty());
    EXPECT_EQ(run.cue->Current().key, "Hint/NoPlace");
}

// With the setting off the board shows nothing more and the line says what it always said,
// a roll that fits nowhere included.
TEST(HintSceneTest, OffNothingIsShadedAndNothingMoreIsSaid) {
    HintScene run(false);
    ASSERT_TRUE(run.HumanRolls({3, 2}));
    ASSERT_EQ(run.game.playerManager->turnPhase(), Phase::Placing);
    EXPECT_TRUE(run.LayerCells().empty());
    run.Press("ConfirmButton");
    ASSERT_TRUE(run.BotTakesTheBoardBeforeTheHumansTurn());
    ASSERT_TRUE(run.HumanRolls({1, 3}));
    EXPECT_FALSE(run.hint->LastNoPlace().has_value());
    EXPECT_NE(run.cue->Current().key, "Hint/NoPlace");
}

}  // namespace
