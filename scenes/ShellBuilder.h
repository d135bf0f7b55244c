#pragma once

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The application shell's parts of the scene: the menu's and the match's music, the debug
// console gesture.
void Shell(InterfaceKit& kit, InterfaceParts& ui, GameScene& game);

}  // namespace ZoneControl::Scenes::Builders
