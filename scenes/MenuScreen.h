#pragma once

namespace ZoneControl::Scenes {
class MatchFlow;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// Fills the menu screen: the title, a fast game, a custom game and the settings.
void MenuScreen(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow);

}  // namespace ZoneControl::Scenes::Builders
