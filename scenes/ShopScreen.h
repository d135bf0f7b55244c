#pragma once

namespace ZoneControl::Scenes {
struct GameScene;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The shop state's screen: the catalogue, the balance and the ways to pay.
void ShopScreen(InterfaceKit& kit, InterfaceParts& ui, GameScene& game);

}  // namespace ZoneControl::Scenes::Builders
