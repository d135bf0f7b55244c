#pragma once

#include <vector>

#include "platform/Component.h"

namespace Platform {
class Camera;
class GameObject;
}  // namespace Platform

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {
class GameConfigSelector;
class GameManager;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// The game scene's wiring around a match: which screen shows when a match starts and ends,
// and what the start buttons do. Buttons of the scene call these operations, and so do the
// command-line runners, which have no buttons to press.
class MatchFlow : public Platform::Component {
public:
    Orvel::Game::ZoneControl::GameManager* gameManager = nullptr;
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Orvel::Game::ZoneControl::GameConfigSelector* configSelector = nullptr;  // optional
    // Shown while a match runs / when it has ended / before one starts. Each optional.
    Platform::GameObject* matchScreen = nullptr;
    Platform::GameObject* finishScreen = nullptr;
    std::vector<Platform::GameObject*> menuScreens;
    // Framed on the board at every match start, when set.
    Platform::Camera* boardCamera = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;

    // A fast match: the built-in counts, random templates and corners.
    void StartFastMatch();
    // Records what the configuration screen shows (when there is one), then starts a match
    // with the stored configuration.
    void StartConfiguredMatch();
    // Another match of the kind played last.
    void RestartMatch();
    // Back to the menu: the match screen and the finish screen go.
    void ShowMenu();
    // The end of a match: the finish screen shows (its score panel ranks on showing).
    void ShowFinish();

    // Player slots in the order the finish panel ranks them; only the shown entries.
    std::vector<int> FinishRanking() const;
    // Frames the board of the size in use in the upper part of the reference layout, at the
    // scale the interface has on the current screen.
    void FitBoardCamera();

    int matchesStarted() const { return matchesStarted_; }
    int matchesFinished() const { return matchesFinished_; }

private:
    void Begin();

    int matchesStarted_ = 0;
    int matchesFinished_ = 0;
};

}  // namespace ZoneControl::Scenes
