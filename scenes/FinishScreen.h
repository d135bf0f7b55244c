#pragma once

namespace ZoneControl::Scenes {
class MatchFlow;
}

namespace Orvel::Game::ZoneControl {
class PlayerManager;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;
struct MatchHolders;

// The finish screen's column: the winner above the final board, then (on request) the ranked
// score panel with its buttons.
void FinishScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders);

// Play the same match again, or go back to the menu (also on cancel); the button that shows
// the ranking.
void FinishScreenButtons(InterfaceKit& kit, InterfaceParts& ui, MatchFlow& flow,
                         Orvel::Game::ZoneControl::PlayerManager& playerManager,
                         MatchHolders& holders);

}  // namespace ZoneControl::Scenes::Builders
