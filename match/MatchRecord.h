#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/PlayerTemplateScriptable.h"
#include "model/MatchState.h"
#include "platform/Math.h"

namespace Orvel::Game::ZoneControl {

// The unfinished match in the preference store: its MatchState text under one key, written
// through like every setter, and a second key where a record that cannot be continued is set
// aside, so that nothing a player had is lost without a trace.
class MatchRecord {
public:
    using State = ::ZoneControl::Model::MatchState;
    using Lists = ::ZoneControl::Model::GameLists;

    // The names a stored match carries of the game's board sizes ("15x15") and templates.
    static Lists ListsOf(const std::vector<Platform::IntPair>& boardSizes,
                         const PlayerTemplateScriptable::Catalogue& catalogue);

    static bool Exists();
    // Writes `state`; on disk when it returns.
    static void Write(const State& state);
    static void Remove();
    // The stored match when a game with `lists` can continue it; none without a record. A
    // record that cannot be continued (damaged, not text, of an unknown version or rule, of
    // another game's lists, or of a match that has ended) is moved to the second key as the
    // kind it is stored as, with one warning line, and none is returned. A record whose
    // history alone is damaged is continued without it: the text is kept aside the same way
    // and the match stored again, with one warning line.
    static std::optional<State> Read(const Lists& lists);

    // Why a game with `lists` cannot continue `state`; empty when it can.
    static std::string Mismatch(const State& state, const Lists& lists);
};

}  // namespace Orvel::Game::ZoneControl
