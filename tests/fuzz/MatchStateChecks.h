#pragma once

#include <string>
#include <string_view>

#include "model/MatchState.h"

namespace ZoneControl::Fuzz {

// Whatever the text, reading a saved match either refuses it with a reason and leaves the
// caller's state as it was, or gives a state that passes its own checks, writes to a text
// that reads back equal, and writes the same text again.
inline std::string MatchStateFault(std::string_view input) {
    using namespace ZoneControl::Model;
    MatchState state;
    state.board = Board(15, 15);
    state.players = {{"keep", false, 0, 0, 3}, {"keep", true, 1, 0, 3}};
    state.turn = 4242;
    const MatchState before = state;
    const std::string reason = ReadMatchState(input, state);
    if (!reason.empty()) {
        return state == before ? std::string() : "a refused text changed the state: " + reason;
    }
    if (const std::string problem = Validate(state); !problem.empty()) {
        return "an accepted state fails its checks: " + problem;
    }
    const std::string written = WriteMatchState(state);
    MatchState again;
    if (const std::string problem = ReadMatchState(written, again); !problem.empty()) {
        return "the written text of an accepted state is refused: " + problem;
    }
    if (!(again == state)) {
        return "an accepted state reads back different from its text";
    }
    if (WriteMatchState(again) != written) {
        return "a state read back writes another text";
    }
    return {};
}

}  // namespace ZoneControl::Fuzz
