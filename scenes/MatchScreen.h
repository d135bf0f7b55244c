#pragma once

namespace Orvel::Game::ZoneControl {
class GameManager;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;
struct MatchHolders;

// The match screen's score row, dice, status line and (hidden) history panel.
void MatchScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders);

// Roll, confirm, history and pause.
void MatchScreenButtons(InterfaceKit& kit, InterfaceParts& ui,
                        Orvel::Game::ZoneControl::GameManager& gameManager,
                        Orvel::Game::ZoneControl::PlayerManager& playerManager);

}  // namespace ZoneControl::Scenes::Builders
