/*
 * Checks how MatchSetup deals corners and templates when the random draws are scripted. Each table
 * row supplies the answers the random source will give, the expected deal and the expected
 * warnings. ScriptedRandom replays the answers in order and keeps the ranges it was asked for, so
 * a change in the number or order of draws fails a row even if the deal happens to come out the
 * same.
 */
#include "match/MatchSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace MatchTest {
namespace {

using Orvel::Game::ZoneControl::MatchSetup;
using Platform::CaptureLog;
using Platform::LogLevel;
using Range = std::pair<int, int>;

// Answers draws from a script and records every range asked for: the draws' order and count
// are what make a seeded match repeat.
class ScriptedRandom : public ::ZoneControl::Model::RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
    int Range(int minInclusive, int maxExclusive) override {
        asked.push_back({minInclusive, maxExclusive});
        // A draw beyond the script fails the test but still returns a value inside the range, so
        // the code under test can finish and the other expectations report too. The range was
        // recorded first, so the extra draw also shows in asked.
        if (next_ >= answers_.size()) {
            ADD_FAILURE() << "an unscripted draw in [" << minInclusive << ", " << maxExclusive
                          << ")";
            return minInclusive;
        }
        return answers_[next_++];
    }
    std::vector<std::pair<int, int>> asked;

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
};

struct CornerCase {
    const char* name;
    // The corners chosen beforehand, one per player; an empty list means no choice was made.
    std::vector<int> places;
    int count;
    std::vector<int> answers;
    std::vector<int> corners;
    std::vector<Range> asked;
    std::size_t warnings;
};

class CornerTable : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerTable, DealsTheCornersWithTheDrawsOfToday) {
    const CornerCase& c = GetParam();
    ScriptedRandom random(c.answers);
    CaptureLog log;
    EXPECT_EQ(MatchSetup(random).Corners(c.places, c.count), c.corners);
    EXPECT_EQ(random.asked, c.asked);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
}

// In FourDrawNoPreset each answer is an index into the corners still free: 3 takes corner 3 from
// {0, 1, 2, 3}, 0 takes 0 from {0, 1, 2}, 1 takes 2 from {1, 2}, and 0 takes the remaining 1. The
// upper bound shrinks by one per draw because a dealt corner leaves the pool.
INSTANTIATE_TEST_SUITE_P(
    Corners, CornerTable,
    ::testing::Values(
        CornerCase{"FittingPlacesDrawNothing", {2, 3, 0}, 3, {}, {2, 3, 0}, {}, 0},
        // The preset {1, 3}, then its corners in drawn order.
        CornerCase{
            "NonePicksAPresetThenDealsIt", {}, 2, {1, 1, 0}, {3, 1}, {{0, 2}, {0, 2}, {0, 1}}, 0},
        // The preset {2, 3, 0} in that order.
        CornerCase{"ARepeatedCornerWarnsAndDraws",
                   {0, 0, 1},
                   3,
                   {2, 0, 0, 0},
                   {2, 3, 0},
                   {{0, 4}, {0, 3}, {0, 2}, {0, 1}},
                   1},
        CornerCase{"FourDrawNoPreset",
                   {},
                   4,
                   {3, 0, 1, 0},
                   {3, 0, 2, 1},
                   {{0, 4}, {0, 3}, {0, 2}, {0, 1}},
                   0},
        CornerCase{"NoPresetForOneGoesInIndexOrder", {}, 1, {}, {0}, {}, 1}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

struct TemplateCase {
    const char* name;
    int catalogue;
    std::vector<int> slots;  // -1: none; any other value is a template the slot holds
    // Wanted template per slot, with -1 for no wish; the list may be empty.
    std::vector<int> presets;
    std::vector<int> answers;
    std::vector<int> dealt;
    std::vector<std::string> warnings;
};

class TemplateTable : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTable, PresetsFirstThenDistinctDraws) {
    const TemplateCase& c = GetParam();
    ScriptedRandom random(c.answers);
    // DealTemplates fills the slots in place, so it gets a copy of the row's const list.
    std::vector<int> slots = c.slots;
    CaptureLog log;
    MatchSetup(random).DealTemplates(slots, c.presets, c.catalogue);
    EXPECT_EQ(slots, c.dealt);
    EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
    EXPECT_EQ(random.asked.size(), c.answers.size());
}

// Looks not yet bought are never drawn: every draw takes the first look still free.
TEST(MatchSetupTest, LockedTemplatesAreNeverDrawn) {
    ScriptedRandom random({0, 0, 0, 0});
    std::vector<int> slots{-1, -1, -1, -1};
    // Of the six templates, 0 and 1 are locked, which leaves {2, 3, 4, 5}. Taking index 0 four
    // times yields them in ascending order.
    MatchSetup(random).DealTemplates(slots, {}, 6, {0, 1});
    EXPECT_EQ(slots, (std::vector<int>{2, 3, 4, 5}));
}

// With two templates for four slots, the pool runs dry after 0 and 1, is refilled with one
// warning, and gives 0 and 1 again.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateTable,
    ::testing::Values(
        // Draws from what the presets left: {0, 1, 2, 4, 5}, then {0, 1, 2, 4}, then {1, 2, 4}.
        TemplateCase{"APresetGivenTwiceIsDrawnTheSecondTime",
                     6,
                     {-1, -1, -1, -1},
                     {-1, 3, 3},
                     {4, 0, 2},
                     {5, 3, 0, 4},
                     {"PlayerManager: template 3 is preset for two players; slot 2 draws another"}},
        TemplateCase{"ASmallCatalogueStartsOver",
                     2,
                     {-1, -1, -1, -1},
                     {},
                     {0, 0, 0, 0},
                     {0, 1, 0, 1},
                     {"UniqRandom: every value has been drawn, starting over"}},
        TemplateCase{"AHeldTemplateIsKept", 4, {-1, 2, -1, -1}, {}, {0, 0, 1}, {0, 2, 1, 3}, {}}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace MatchTest
