/*
 * Starts and resets a match by calling the player manager, the dice, the board and the action
 * history in a fixed order. RestartGame chains the reset and the start, so the first turn meets an
 * emptied board and history.
 */
#include "match/GameManager.h"

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace Orvel::Game::ZoneControl {

GameManager* GameManager::instance() {
    return Platform::Instance<GameManager>::Get();
}

void GameManager::StartGame() {
    if (!playerManager) {
        Platform::Log::Error("GameManager: StartGame without a PlayerManager");
        return;
    }
    // The previous match's roll would go on animating the dice; ResetData drops whatever else
    // it still had scheduled or rolling.
    if (DiceManager* dice = DiceManager::instance()) {
        dice->ResetDices();
    }
    playerManager->ResetData();
    if (bntDiceGo) {
        bntDiceGo->interactable = false;
    }
    if (btnConfirm) {
        btnConfirm->interactable = false;
    }
    // Comes last, because the first turn needs the players ResetData has prepared.
    playerManager->NextStep();
}

void GameManager::ResetGame() {
    // Turns stop before the board is emptied, so that no pending turn plays on a half-cleared
    // match.
    if (playerManager) {
        playerManager->StopTurns();
    }
    if (DiceManager* dice = DiceManager::instance()) {
        dice->ResetDices();
    }
    if (map) {
        map->ClearAll();
    }
    if (MultiMap::ActionHistory* history = MultiMap::ActionHistory::instance()) {
        history->Clear();
    }
}

void GameManager::RestartGame() {
    ResetGame();
    StartGame();
}

}  // namespace Orvel::Game::ZoneControl
