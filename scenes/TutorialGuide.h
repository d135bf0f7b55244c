#pragma once

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// Guides a new player's first quick match stage by stage; "How to play" replays it.
void TutorialGuide(InterfaceKit& kit, InterfaceParts& ui, GameScene& game);

}  // namespace ZoneControl::Scenes::Builders
