#pragma once

namespace ZoneControl::Scenes {
class MatchFlow;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// Fills the menu screen: the title, a quick match, a custom match, the shop, the records,
// how to play and the settings. The records and settings screens are built before it.
void MenuScreen(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow);

}  // namespace ZoneControl::Scenes::Builders
