#pragma once

namespace Platform {
class GameObject;
}

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {
class GameConfigSelector;
class PlayerManager;
struct PlayerTemplate;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {
class MatchFlow;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The configuration screen: board size, player and human counts, a template slot per player
// with the template picker, and the corner chooser.
Orvel::Game::ZoneControl::GameConfigSelector* ConfigScreen(
    InterfaceKit& kit, Platform::GameObject* templates, InterfaceParts& ui, MatchFlow& flow,
    Orvel::MultiMap::MapManager& map, Orvel::Game::ZoneControl::PlayerManager& playerManager,
    const Orvel::Game::ZoneControl::PlayerTemplate* emptyTemplate);

}  // namespace ZoneControl::Scenes::Builders
