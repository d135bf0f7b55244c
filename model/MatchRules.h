#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Board.h"

namespace ZoneControl::Model {

// The rules a match can be played with, all off by default. The last three are variants of
// the paper game.
struct MatchRules {
    bool checkOther = false;       // a placement may not cover other players' cells
    bool checkTheir = false;       // a placement may not cover the player's own cells
    bool clearOther = false;       // other players' cells under a placement become free
    bool replaceOther = false;     // other players' cells under a placement become the player's
    bool useAutoPlace1st = false;  // a human's first rectangle is laid at the corner at once
    bool cornerTouch = false;      // a placement may also join the territory by a corner
    bool lastStanding = false;     // a player without lives is out; the others play on
    bool fullBoardEnds = false;    // the match also ends when no cell is free
    friend bool operator==(const MatchRules&, const MatchRules&) = default;
};

// One rule: the name the command line, its help and stored text use, and its flag.
struct RuleEntry {
    std::string_view name;
    bool MatchRules::*flag;
};

// Every rule, in the order the help lists them. The only place the names are written.
std::span<const RuleEntry> RuleRegistry();
// Null for a name that is no rule (names are case-sensitive).
const RuleEntry* FindRule(std::string_view name);
// Turns the named rule on; false, with `rules` unchanged, for an unknown name.
bool EnableRule(MatchRules& rules, std::string_view name);
std::vector<std::string> RuleNames();
// The names of the rules that are on, in registry order.
std::vector<std::string> EnabledRuleNames(const MatchRules& rules);
// "checkOther, checkTheir, ..." for help texts.
std::string RuleNamesText();

PlacementRules PlacementOf(const MatchRules& rules);
// replaceOther wins over clearOther, as the board's fill tests it first.
FillMode FillModeOf(const MatchRules& rules);

}  // namespace ZoneControl::Model
