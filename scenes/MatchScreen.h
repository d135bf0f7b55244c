#pragma once

namespace Orvel::Game::ZoneControl {
class GameManager;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace Orvel::MultiMap {
class ActionHistory;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;
struct MatchHolders;

// The match screen's score row, dice, turn cue, status line, (hidden) history panel and
// hand-over panel.
void MatchScreenLayout(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders);

// Roll, confirm, history and pause, the tap on rolling dice, the turn cue and the hand-over.
void MatchScreenButtons(InterfaceKit& kit, InterfaceParts& ui, MatchHolders& holders,
                        Orvel::Game::ZoneControl::GameManager& gameManager,
                        Orvel::Game::ZoneControl::PlayerManager& playerManager,
                        Orvel::MultiMap::ActionHistory& history);

// The history's rows, made at run time, take the current theme's panel and text colours, each
// time a theme is applied; striped rows stay striped.
void ThemedHistoryRows(Orvel::MultiMap::ActionHistory& history);

}  // namespace ZoneControl::Scenes::Builders
