#pragma once

namespace ZoneControl::Scenes {
class MatchFlow;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;
struct MatchHolders;

// The finish screen's title and the column of the ranked score panel.
void FinishScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders);

// Play the same match again, or go back to the menu (also on cancel).
void FinishScreenButtons(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow);

}  // namespace ZoneControl::Scenes::Builders
