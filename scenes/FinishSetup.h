#pragma once

#include "platform/Component.h"

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {
class GameConfigSelector;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace Orvel::ScreenSystem {
class BaseScreen;
class ScreenManager;
}  // namespace Orvel::ScreenSystem

namespace Orvel::Core {
class StateManager;
}

namespace ZoneControl::Scenes {

// "Change set-up" on the finish screen: back to the menu, then the configuration screen
// over it, showing the set-up of the match just played (board, counts, looks, corners).
class FinishSetup : public Platform::Component {
public:
    Orvel::Core::StateManager* states = nullptr;
    Orvel::ScreenSystem::ScreenManager* screens = nullptr;
    Orvel::ScreenSystem::BaseScreen* menu = nullptr;
    Orvel::ScreenSystem::BaseScreen* config = nullptr;
    Orvel::Game::ZoneControl::GameConfigSelector* configSelector = nullptr;
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;

    void Request();
    // The configuration screen shows the match's set-up; nothing is stored.
    void PresetFromMatch();

protected:
    // The configuration screen waits until the menu is up: the stack takes one request at
    // a time.
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    bool waiting_ = false;
};

}  // namespace ZoneControl::Scenes
