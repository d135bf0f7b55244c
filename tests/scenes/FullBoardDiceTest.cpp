#include <gtest/gtest.h>

#include <string>

#include "SceneSteps.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

namespace {

using Orvel::Game::ZoneControl::PlayerManager;
using Phase = PlayerManager::TurnPhase;
using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;

// A human (slot 1) against a bot on the 15 x 15 board with the dice animated, rolled by the
// button, no pause between turns; a full board does not end the match.
class DiceMatch {
public:
    DiceMatch() {
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("savedMapSize", 0);
        store.SetInt("savedTotal", 2);
        store.SetInt("savedSplit", 1);
        store.SetInt("configAutoDices", 0);
        store.SetInt("configAnimations", 1);
        store.SetInt("configDelays", 0);
        Platform::Time::Reset();
        Platform::Random::Seed(7);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
        SceneSteps::Press(scene, "CustomGameButton");
        SceneSteps::StepUntilShown(driver, game, "ConfigScreen");
        SceneSteps::Press(scene, "StartButton");
    }
    ~DiceMatch() { Platform::PreferenceStore::SetCurrent(nullptr); }

    // Steps until the human may press the roll button.
    bool HumansRoll() {
        return driver.StepUntil(
            [&] {
                Platform::GameObject* roll = scene.Find("RollButton");
                return players().currentID == 0 && players().turnPhase() == Phase::WaitingForRoll &&
                       roll && roll->GetComponent<Platform::Button>()->IsInteractable();
            },
            3000);
    }
    PlayerManager& players() { return *game.playerManager; }
    // The human holds its corner and the bot every other cell.
    void FillTheBoard() {
        const auto& human = *players().playerInfos[0];
        const Platform::CellPos corner = human.spawnPoint.Position();
        game.map->FillPlayerRect(human.playerTemplate->data.tile, {corner.x, corner.y, 1, 1}, false,
                                 false);
        game.map->FillPlayerRect(players().playerInfos[1]->playerTemplate->data.tile,
                                 {0, 0, 15, 15}, false, false);
    }

    // A walled-in player's search reports it on the error level.
    Platform::CaptureLog log;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene};
};

// Once no cell is free every turn is a forced skip: the dice of the human's and the bot's
// rolls land at once. While a cell is free the dice roll as they always do.
TEST(FullBoardDiceTest, OnAFullBoardTheDiceLandAtOnce) {
    for (const bool full : {true, false}) {
        DiceMatch run;
        ASSERT_TRUE(run.HumansRoll());
        if (full) {
            run.FillTheBoard();
        }
        SceneSteps::Press(run.scene, "RollButton");
        int rollingFrames = 0;
        const bool roundDone = run.driver.StepUntil(
            [&] {
                rollingFrames += run.game.dice->rolling() ? 1 : 0;
                return run.players().turnPhase() == Phase::Placing ||
                       (run.players().currentID == 0 &&
                        run.players().turnPhase() == Phase::WaitingForRoll);
            },
            3000);
        ASSERT_TRUE(roundDone) << (full ? "full" : "free cells");
        if (full) {
            // Two rolls, each delivered on the frame after it started.
            EXPECT_LE(rollingFrames, 2) << "the human's and the bot's roll";
            EXPECT_EQ(run.players().turnPhase(), Phase::WaitingForRoll) << "both turns skipped";
            for (const std::string& line : run.log.Texts(Platform::LogLevel::Error)) {
                EXPECT_EQ(line, "markerPlaces.Count = 0");
            }
        } else {
            EXPECT_GT(rollingFrames, 10) << "the human's roll flickers";
            EXPECT_EQ(run.players().turnPhase(), Phase::Placing);
        }
    }
}

}  // namespace
