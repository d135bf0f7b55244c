/*
 * Feeds hand-made match results to SimulationStats::From and checks the totals, then their JSON
 * and text forms. The results are few enough to work out each expected figure by hand. One test
 * covers seats, corners, lengths, scores, skips and losses; the other shows that figures by bot
 * level appear only when the setup lists levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/headless/SimulationStats.h"

using namespace ZoneControl::Frontend::Headless;

namespace {

// The ranking names seats from first to last, while the other arrays are indexed by seat. The
// fourth entry is filler for an empty seat and must not reach the figures.
MatchResult Result(std::array<std::int32_t, 4> ranking, std::array<std::int32_t, 4> corner,
                   std::array<std::int32_t, 4> score, std::array<std::int32_t, 4> lives,
                   int turns) {
    MatchResult result;
    result.players = 3;
    result.cells = 225;
    result.finished = 1;
    result.turns = turns;
    result.ranking = ranking;
    result.corner = corner;
    result.score = score;
    result.lives = lives;
    for (std::size_t seat = 0; seat < 3; ++seat) {
        // A skip costs one of three lives here, so lives {2, 3, 0} give skips {1, 0, 3}.
        result.skips[seat] = 3 - lives[seat];
    }
    return result;
}

}  // namespace

TEST(SimulationStatsTest, CountsWinsBySeatAndCornerAndSpreadsLengthScoresAndSkips) {
    MatchSetup setup;
    setup.players = 3;
    setup.size = 15;
    const std::vector<MatchResult> results = {
        Result({1, 0, 2, -1}, {2, 3, 0, -1}, {60, 80, 40, 0}, {2, 3, 0, 0}, 30),
        Result({1, 2, 0, -1}, {0, 1, 2, -1}, {10, 90, 50, 0}, {0, 1, 3, 0}, 41),
        Result({0, 1, 2, -1}, {1, 2, 3, -1}, {70, 70, 20, 0}, {3, 3, 0, 0}, 50),
        Result({2, 0, 1, -1}, {3, 0, 1, -1}, {55, 5, 100, 0}, {1, 0, 2, 0}, 35),
    };
    const SimulationStats stats = SimulationStats::From(setup, 9, results);

    EXPECT_EQ(stats.matches, 4);
    EXPECT_EQ(stats.winsBySeat, (std::array<int, 4>{1, 2, 1, 0}));
    // Winners started at corners 3, 1, 1 and 1.
    EXPECT_EQ(stats.winsByCorner, (std::array<int, 4>{0, 3, 0, 1}));
    // Only the third match has two seats on the top score, 70 each; its win still goes to seat 0
    // alone, which is ranked first.
    EXPECT_EQ(stats.sharedFirst, 1);
    // Sorted, the turns are 30, 35, 41 and 50: the mean is 156 / 4 = 39, and the median of an even
    // count lies midway between 35 and 41.
    EXPECT_EQ(stats.turns, (SimulationStats::Spread{39.0, 38.0, 30, 50}));
    EXPECT_EQ(stats.winnerScore, (SimulationStats::Spread{85.0, 85.0, 70, 100}));
    EXPECT_DOUBLE_EQ(stats.meanScoreBySeat[1], 61.25);
    EXPECT_EQ(stats.skips, 18);
    EXPECT_EQ(stats.skipsBySeat, (std::array<int, 4>{6, 5, 7, 0}));
    EXPECT_EQ(stats.lossesBySeat, (std::array<int, 4>{1, 1, 2, 0}));

    const nlohmann::json json = stats.ToJson();
    EXPECT_EQ(json["winsBySeat"], nlohmann::json({1, 2, 1}));
    EXPECT_EQ(json["turns"]["median"], 38.0);
    EXPECT_EQ(json["skips"]["total"], 18);
    // The text numbers seats from one, so this is index 1 with two wins in four matches.
    EXPECT_NE(stats.ToText().find("seat 2: 2 (50.0%)"), std::string::npos);
}

// With levels listed, each match's winner counts for the level its seat played, and the seats
// each level held are summed; without them the section is left out altogether.
TEST(SimulationStatsTest, WinsByLevelCountTheLevelOfTheWinningSeat) {
    MatchSetup setup;
    setup.players = 3;
    setup.size = 15;
    std::vector<MatchResult> results = {
        Result({1, 0, 2, -1}, {2, 3, 0, -1}, {60, 80, 40, 0}, {2, 3, 0, 0}, 30),
        Result({1, 2, 0, -1}, {0, 1, 2, -1}, {10, 90, 50, 0}, {0, 1, 3, 0}, 41),
        Result({0, 1, 2, -1}, {1, 2, 3, -1}, {70, 70, 20, 0}, {3, 3, 0, 0}, 50),
    };
    // Hard in seat 1 (it wins), then seat 0, then seat 2; the winners are seats 1, 1 and 0.
    const std::array<std::array<std::int32_t, 4>, 3> levels = {
        {{0, 2, 0, 0}, {2, 0, 0, 0}, {0, 0, 2, 0}}};
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].level = levels[i];
    }
    // The results already carry levels, so it is the empty setup.levels that leaves the section
    // out.
    EXPECT_EQ(SimulationStats::From(setup, 9, results).ToJson().count("winsByLevel"), 0u);
    EXPECT_EQ(SimulationStats::From(setup, 9, results).ToText().find("by level"),
              std::string::npos);

    setup.levels = {ZoneControl::Model::BotLevel::Hard};
    const SimulationStats stats = SimulationStats::From(setup, 9, results);
    EXPECT_EQ(stats.winsByLevel, (std::array<int, 3>{2, 0, 1}));
    // Three matches of three seats make six Easy and three Hard. Counting the filler seat, whose
    // level is also 0, would give nine Easy.
    EXPECT_EQ(stats.seatsByLevel, (std::array<int, 3>{6, 0, 3}));
    const nlohmann::json json = stats.ToJson();
    EXPECT_EQ(json["bots"], nlohmann::json({"hard"}));
    EXPECT_EQ(json["winsByLevel"], nlohmann::json({{"easy", {{"wins", 2}, {"seats", 6}}},
                                                   {"hard", {{"wins", 1}, {"seats", 3}}}}));
    const std::string text = stats.ToText();
    // The bots in brackets are per match: 6 seats over 3 matches is 2.
    EXPECT_NE(text.find("  easy (2 bots): 2 (66.7%)\n  hard (1 bot): 1 (33.3%)\n"),
              std::string::npos)
        << text;
}
