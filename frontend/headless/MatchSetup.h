#pragma once

#include <string>
#include <vector>

namespace ZoneControl::Frontend::Headless {

// What kind of bot match to play: the command line's --players, --size and --rules.
struct MatchSetup {
    int players = 4;
    int size = 30;  // cells per side: one of the board's sizes (15, 20, 25, 30)
    // Rule flags of the match by name: checkOther, checkTheir, clearOther, replaceOther,
    // useAutoPlace1st.
    std::vector<std::string> rules;
    // Builds the drawn scene's interface too (to measure what it costs; nothing draws it).
    bool buildInterface = false;
    // A match still running after this many turns is stopped and counted as unfinished.
    int maxTurns = 20000;
};

}  // namespace ZoneControl::Frontend::Headless
