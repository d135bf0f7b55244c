#pragma once

#include <optional>
#include <string>

#include "model/MatchState.h"

namespace Orvel::Game::ZoneControl {

class PlayerManager;

// The scene's match as a model MatchState, and a MatchState put back into the scene: the
// board repainted, the slots, their templates, corners, scores and lives, the turn machine,
// the dice and the panels, the kind of match and the newest history entries. What resume and
// undo share.
class MatchResume {
public:
    using State = ::ZoneControl::Model::MatchState;

    // None while no match runs or once it has ended.
    static std::optional<State> Capture(const PlayerManager& players);
    // Replaces whatever runs by `state`, playing nothing yet; `keepHistory` keeps the action
    // history's entries (an undo), else they become the state's (a match from the store).
    // Returns why the scene cannot hold the state, with nothing changed; empty on success.
    static std::string Restore(PlayerManager& players, const State& state, bool keepHistory);
};

}  // namespace Orvel::Game::ZoneControl
