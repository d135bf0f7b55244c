#pragma once

#include "platform/Component.h"

namespace Platform {
class Button;
}

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {

class DiceManager;
class PlayerManager;

// The match's entry point: starts, resets and restarts a match and holds the match screen's
// buttons. Not the framework's core game manager, which keeps the run's score.
class GameManager : public Platform::Component {
public:
    static GameManager* instance();

    MultiMap::MapManager* map = nullptr;
    DiceManager* diceManager = nullptr;  // the operations reach the dice through its instance
    PlayerManager* playerManager = nullptr;
    Platform::Button* bntDiceGo = nullptr;
    Platform::Button* btnConfirm = nullptr;
    Platform::Button* bntRotate = nullptr;   // read by nothing: the rectangle never turns
    Platform::Button* btnHistory = nullptr;  // read by nothing: the scene opens the history

    // Stops the dice, then new players, both buttons off, the first turn. The board is not
    // cleared here.
    void StartGame();
    // Stops the match in progress (its roll and its scheduled turn), empties the board at the
    // configured size and clears the action history.
    void ResetGame();
    void RestartGame();
    void EndGame() {}
};

}  // namespace Orvel::Game::ZoneControl
