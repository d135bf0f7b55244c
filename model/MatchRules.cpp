/*
 * One table ties each rule's text name to its flag in MatchRules, and lookup, switching on,
 * listing and help text all walk it. Its entries hold pointers to members rather than values, so
 * the same table serves whichever rules object the caller passes. Two further functions condense
 * the flags into the settings used for placing and filling on the board.
 */
#include "model/MatchRules.h"

#include <array>

namespace ZoneControl::Model {
namespace {

constexpr std::array<RuleEntry, 8> kRules = {{
    {"checkOther", &MatchRules::checkOther},
    {"checkTheir", &MatchRules::checkTheir},
    {"clearOther", &MatchRules::clearOther},
    {"replaceOther", &MatchRules::replaceOther},
    {"useAutoPlace1st", &MatchRules::useAutoPlace1st},
    {"cornerTouch", &MatchRules::cornerTouch},
    {"lastStanding", &MatchRules::lastStanding},
    {"fullBoardEnds", &MatchRules::fullBoardEnds},
}};

}  // namespace

std::span<const RuleEntry> RuleRegistry() {
    return kRules;
}

const RuleEntry* FindRule(std::string_view name) {
    for (const RuleEntry& rule : kRules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

bool EnableRule(MatchRules& rules, std::string_view name) {
    const RuleEntry* rule = FindRule(name);
    if (!rule) {
        return false;
    }
    // The entry only says which member to set, so the flag is written in the caller's object.
    // Naming a rule twice just leaves it on.
    rules.*(rule->flag) = true;
    return true;
}

std::vector<std::string> RuleNames() {
    std::vector<std::string> names;
    for (const RuleEntry& rule : kRules) {
        names.emplace_back(rule.name);
    }
    return names;
}

std::vector<std::string> EnabledRuleNames(const MatchRules& rules) {
    std::vector<std::string> names;
    for (const RuleEntry& rule : kRules) {
        if (rules.*(rule.flag)) {
            names.emplace_back(rule.name);
        }
    }
    return names;
}

std::string RuleNamesText() {
    std::string text;
    for (const RuleEntry& rule : kRules) {
        text += text.empty() ? "" : ", ";
        text += rule.name;
    }
    return text;
}

PlacementRules PlacementOf(const MatchRules& rules) {
    // The values are positional, and checkTheir goes before checkOther, the reverse of their order
    // in MatchRules. Both are bool, so a swap would still compile.
    return PlacementRules{rules.checkTheir, rules.checkOther, rules.cornerTouch};
}

FillMode FillModeOf(const MatchRules& rules) {
    if (rules.replaceOther) {
        return FillMode::ReplaceOther;
    }
    return rules.clearOther ? FillMode::ClearOther : FillMode::KeepOther;
}

}  // namespace ZoneControl::Model
