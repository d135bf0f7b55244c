#pragma once

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// What ties the screens together once every part of a drawn scene exists: the back key, the
// pause of a match when the game goes out of sight, questions before leaving a match or the
// game, and the screens' background animations.
void Navigation(InterfaceKit& kit, InterfaceParts& ui, GameScene& scene);

}  // namespace ZoneControl::Scenes::Builders
