#pragma once

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The menu's and the match's music.
void Music(InterfaceKit& kit, InterfaceParts& ui, GameScene& game);

}  // namespace ZoneControl::Scenes::Builders
