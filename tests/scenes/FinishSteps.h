#pragma once

// Plays a human's turns of a real game scene as a player would press them: the rectangle goes
// onto a legal place (the first one stays on the corner) and the confirm button is pressed;
// between two humans' turns the device is passed on.

#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/GameSceneBuilder.h"

namespace FinishSteps {

// When a human's turn waits for the placement: places and confirms, and gives true.
inline bool PlaceForTheHuman(ZoneControl::Scenes::GameScene& game) {
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    auto& players = *game.playerManager;
    if (players.turnPhase() != Phase::Placing || players.currentID < 0) {
        return false;
    }
    const auto& player = *players.playerInfos[static_cast<std::size_t>(players.currentID)];
    const auto& look = player.playerTemplate->data;
    auto& map = *game.map;
    const bool first = map.layer_markers->GetTile(player.spawnPoint.Position()) == look.marker;
    if (!first) {
        game.botMind->CheckAndPlace(look.tile, map.layer_players, map.mapSize, map.GetSelection(),
                                    players.intersectionRules(), true);
        map.onMoveSelection.Invoke();  // judged as a drag would be
    }
    Platform::GameObject* confirm = game.scene->Find("ConfirmButton");
    if (!confirm) {
        return false;
    }
    confirm->GetComponent<Platform::Button>()->Press();
    return true;
}

// When the device waits to be passed to the next human: passes it, and gives true.
inline bool PassTheDevice(ZoneControl::Scenes::GameScene& game) {
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    if (game.playerManager->turnPhase() != Phase::HandOver) {
        return false;
    }
    Platform::GameObject* button = game.scene->Find("HandOverButton");
    if (!button) {
        return false;
    }
    button->GetComponent<Platform::Button>()->Press();
    return true;
}

}  // namespace FinishSteps
