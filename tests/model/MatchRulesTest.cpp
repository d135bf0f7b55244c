/*
 * Checks that rule names, the flags they set and the values derived from those flags agree. The
 * registry drives the first test, so lookup, enabling and listing are held to the same entries.
 * Names outside it must leave the rules untouched, and the last test goes on from flags to fill
 * mode and placement rules.
 */
#include "model/MatchRules.h"

#include <gtest/gtest.h>

namespace ZoneControl::Model {
namespace {

TEST(MatchRulesTest, EveryNameSetsItsOwnFlagOnly) {
    ASSERT_EQ(RuleRegistry().size(), 8u);
    for (const RuleEntry& entry : RuleRegistry()) {
        MatchRules rules;
        ASSERT_TRUE(EnableRule(rules, entry.name)) << entry.name;
        EXPECT_TRUE(rules.*(entry.flag)) << entry.name;
        EXPECT_EQ(EnabledRuleNames(rules), std::vector<std::string>{std::string(entry.name)});
        // Compares addresses, so the lookup must return the registry's own entry and the registry
        // must keep its storage between calls.
        EXPECT_EQ(FindRule(entry.name), &entry);
    }
    EXPECT_EQ(RuleNames(), (std::vector<std::string>{
                               "checkOther", "checkTheir", "clearOther", "replaceOther",
                               "useAutoPlace1st", "cornerTouch", "lastStanding", "fullBoardEnds"}));
    EXPECT_EQ(RuleNamesText(),
              "checkOther, checkTheir, clearOther, replaceOther, useAutoPlace1st, cornerTouch, "
              "lastStanding, fullBoardEnds");
}

TEST(MatchRulesTest, UnknownNamesChangeNothing) {
    // Names match exactly: another case or a trailing space already makes a different name.
    for (const char* name : {"", "checkother", "checkOther ", "all"}) {
        MatchRules rules;
        EXPECT_FALSE(EnableRule(rules, name)) << name;
        EXPECT_EQ(rules, MatchRules{}) << name;
        EXPECT_EQ(FindRule(name), nullptr) << name;
    }
}

TEST(MatchRulesTest, FillModeAndPlacementRulesFollowTheFlags) {
    struct Case {
        bool clear;
        bool replace;
        FillMode mode;
    };
    // With both flags set replaceOther wins: true and true give ReplaceOther, not ClearOther.
    for (const Case& c :
         {Case{false, false, FillMode::KeepOther}, Case{true, false, FillMode::ClearOther},
          Case{false, true, FillMode::ReplaceOther}, Case{true, true, FillMode::ReplaceOther}}) {
        MatchRules rules;
        rules.clearOther = c.clear;
        rules.replaceOther = c.replace;
        EXPECT_EQ(FillModeOf(rules), c.mode) << c.clear << c.replace;
    }
    MatchRules rules;
    rules.checkTheir = true;
    EXPECT_TRUE(PlacementOf(rules).checkTheir);
    EXPECT_FALSE(PlacementOf(rules).checkOther);
}

}  // namespace
}  // namespace ZoneControl::Model
