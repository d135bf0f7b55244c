#pragma once

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The player's records over the menu: scores, matches played and won.
void RecordsScreen(InterfaceKit& kit, InterfaceParts& ui, GameScene& game);

}  // namespace ZoneControl::Scenes::Builders
