#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BotLevel.h"

namespace ZoneControl::Frontend::Headless {

// What kind of bot match to play: the command line's --players, --size and --rules.
struct MatchSetup {
    int players = 4;
    int size = 30;  // cells per side: one of the board's sizes (15, 20, 25, 30)
    // Rule flags of the match by name (the rule registry's names).
    std::vector<std::string> rules;
    // Per seat in turn order, how strongly its bot plays; seats past the list play Easy.
    // When the levels differ, each match turns them round the seats (see SeatLevels).
    std::vector<Model::BotLevel> levels;
    // Builds the drawn scene's interface too (to measure what it costs; nothing draws it).
    bool buildInterface = false;
    // A match still running after this many turns is stopped and counted as unfinished.
    int maxTurns = 20000;
};

// The level of every seat in match `index` of a run: the listed levels (Easy past the list)
// moved round by `index` seats, so over a run each level plays from every seat equally often:
// seat s gets the entry at (s + index) mod players. Levels that are all the same stay put.
std::vector<Model::BotLevel> SeatLevels(const MatchSetup& setup, std::uint64_t index);

}  // namespace ZoneControl::Frontend::Headless
