#pragma once

namespace ZoneControl::Scenes {
class FinishPayout;
struct GameScene;
}  // namespace ZoneControl::Scenes

namespace Orvel {
class UIPanelBase;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;
struct MatchHolders;

// The finish screen's column: the winner above the final board, then (on request) the ranked
// score panel with its buttons.
void FinishScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders);

// Play the same match again, change its set-up, or go back to the menu (also on cancel);
// the button that shows the ranking; over the ranking, the coins the match paid and the best
// score. Returns the panel that carries the finish panel of the core game manager.
Orvel::UIPanelBase* FinishScreenButtons(InterfaceKit& kit, InterfaceParts& ui,
                                        MatchHolders& holders, GameScene& game,
                                        FinishPayout& payout);

}  // namespace ZoneControl::Scenes::Builders
