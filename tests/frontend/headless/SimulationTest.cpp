/*
 * Checks that a run of headless matches depends on its setup and seed alone. Runs are repeated
 * with other worker counts, with the results kept or only tallied, and with the interface built,
 * and the outcomes are compared as whole results or as dumped JSON. Setups that cannot be played
 * must be refused with a message, and a match cut off by its turn cap must show up in the terminal
 * text and in the statistics. The tests that play matches hold a MatchLogCheck for their whole
 * body.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MatchLogCheck.h"
#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/Simulation.h"
#include "frontend/headless/SimulationStats.h"
#include "frontend/headless/TerminalMatchView.h"

using namespace ZoneControl::Frontend::Headless;

namespace {

// Returned by value, so a test can change one field, such as maxTurns or buildInterface, without
// touching the other setups.
MatchSetup SmallSetup() {
    MatchSetup setup;
    setup.players = 3;
    setup.size = 15;
    return setup;
}

// A failed run is recorded with EXPECT and does not stop the test, so callers that index the
// results check or follow their size. The counter is a plain int, which relies on Run never making
// two of these calls at once.
std::vector<MatchResult> PlayRun(std::uint64_t seed, int count, int jobs, int* reports = nullptr) {
    std::vector<MatchResult> results;
    std::string error;
    const bool ok =
        Simulation::Run(SmallSetup(), seed, count, jobs, results, error, [reports](int, int) {
            if (reports) {
                ++*reports;
            }
        });
    EXPECT_TRUE(ok) << error;
    return results;
}

}  // namespace

TEST(SimulationTest, TheSameSeedGivesTheSameFiguresWithOneOrThreeWorkers) {
    Testing::MatchLogCheck log;
    int reports = 0;
    const std::vector<MatchResult> alone = PlayRun(11, 8, 1);
    // Eight matches do not divide evenly among three workers, so the workers cannot all have the
    // same share.
    const std::vector<MatchResult> shared = PlayRun(11, 8, 3, &reports);
    EXPECT_EQ(reports, 8);
    // Two empty lists would compare equal and leave the loop below nothing to check, hence the
    // stop here.
    ASSERT_EQ(alone.size(), 8u);
    EXPECT_EQ(alone, shared);
    EXPECT_EQ(SimulationStats::From(SmallSetup(), 11, alone).ToJson().dump(),
              SimulationStats::From(SmallSetup(), 11, shared).ToJson().dump());
    for (const MatchResult& result : alone) {
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.logProblems, 0);
    }
    // Without this, a run that ignored its seed would pass every check above.
    EXPECT_NE(PlayRun(12, 8, 1), alone);
}

// Each worker tallies its own matches; merged, they give the figures of every result kept.
TEST(SimulationTest, ATalliedRunGivesTheFiguresOfItsResults) {
    Testing::MatchLogCheck log;
    const SimulationStats kept = SimulationStats::From(SmallSetup(), 11, PlayRun(11, 9, 1));
    for (const int jobs : {1, 3}) {
        SimulationTally tally;
        std::string error;
        // Starts again for each worker count; carried over, it would read 18 after the second run.
        int reports = 0;
        ASSERT_TRUE(Simulation::Run(SmallSetup(), 11, 9, jobs, tally, error, [&reports](int, int) {
            ++reports;
        })) << error;
        EXPECT_EQ(reports, 9);
        EXPECT_EQ(tally.matches, 9);
        EXPECT_EQ(SimulationStats::From(SmallSetup(), 11, tally).ToJson().dump(),
                  kept.ToJson().dump());
    }
}

TEST(SimulationTest, EachMatchPlaysWithItsOwnSeedWhoeverPlaysIt) {
    Testing::MatchLogCheck log;
    const std::vector<MatchResult> results = PlayRun(5, 4, 2);
    std::set<std::uint64_t> seeds;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Results stand in match order, whichever worker finished first.
        EXPECT_EQ(results[i].index, i);
        EXPECT_EQ(results[i].seed, MatchSeeds::ForMatch(5, i));
        seeds.insert(results[i].seed);
    }
    // The set drops duplicates, so equal sizes mean that no two of the four matches shared a seed.
    EXPECT_EQ(seeds.size(), results.size());
    EXPECT_NE(MatchSeeds::ForMatch(5, 0), MatchSeeds::ForMatch(6, 0));

    // A match replays on its own, as --headless plays match 0 of a run.
    MatchRunner runner(SmallSetup());
    EXPECT_EQ(runner.Play(2, MatchSeeds::ForMatch(5, 2)), results[2]);
}

TEST(SimulationTest, ASetupThatCannotBePlayedIsRefused) {
    struct Case {
        int players;
        int size;
        std::vector<std::string> rules;
    };
    // Each case spoils one value: too few or too many players, a size of 16, or an unknown rule
    // name.
    const std::vector<Case> cases = {{1, 15, {}}, {5, 15, {}}, {2, 16, {}}, {2, 15, {"fly"}}};
    for (const Case& bad : cases) {
        MatchSetup setup;
        setup.players = bad.players;
        setup.size = bad.size;
        setup.rules = bad.rules;
        EXPECT_FALSE(MatchRunner::Check(setup).empty());
        std::vector<MatchResult> results;
        std::string error;
        EXPECT_FALSE(Simulation::Run(setup, 1, 2, 1, results, error));
        // Run passes on the very text Check gives, so both report a bad setup in the same words.
        EXPECT_EQ(error, MatchRunner::Check(setup));
    }
    MatchSetup crowded;
    crowded.players = 2;
    // The number of levels is held against the number of players: three for two is refused.
    crowded.levels.assign(3, ZoneControl::Model::BotLevel::Hard);
    EXPECT_EQ(MatchRunner::Check(crowded), "3 bot levels for 2 bots");
    MatchSetup good;
    good.rules = {"checkOther", "replaceOther"};
    good.levels = {ZoneControl::Model::BotLevel::Hard};
    EXPECT_EQ(MatchRunner::Check(good), "");
}

TEST(SimulationTest, TheDrawnSceneInterfacePlaysTheSameMatch) {
    Testing::MatchLogCheck log;
    MatchSetup drawn = SmallSetup();
    drawn.buildInterface = true;
    MatchRunner bare(SmallSetup());
    MatchRunner full(drawn);
    // Both runners get the same index and seed, which leaves the built interface as the only
    // difference.
    const std::uint64_t seed = MatchSeeds::ForMatch(8, 0);
    EXPECT_EQ(full.Play(0, seed), bare.Play(0, seed));
    EXPECT_EQ(full.problems(), std::vector<std::string>{});
}

// A match that runs into the turn cap is stopped, counted as unfinished and still ranked;
// nobody has lost it, and the figures say how many runs stopped and where the cap was.
TEST(SimulationTest, AMatchStoppedAtTheTurnCapIsReportedUnfinished) {
    Testing::MatchLogCheck log;
    MatchSetup capped = SmallSetup();
    capped.maxTurns = 3;
    MatchRunner runner(capped);
    std::ostringstream shown;
    TerminalMatchView viewer(shown, false, true);
    const MatchResult result = runner.Play(
        0, MatchSeeds::ForMatch(4, 0), {},
        [&](const MatchResult& done, const auto& game) { viewer.OnFinish(done, game); });
    // The line breaks at both ends make sure the message fills a line of its own.
    EXPECT_NE(shown.str().find("\nStopped after 3 turns without a finish.\n"), std::string::npos)
        << shown.str();
    EXPECT_EQ(result.finished, 0);
    EXPECT_EQ(result.turns, 3);
    // Seats count from 0, so this asks for a ranked first place even though the match never
    // finished.
    EXPECT_GE(result.winner(), 0);

    const SimulationStats stats = SimulationStats::From(capped, 4, {result});
    EXPECT_EQ(stats.unfinished, 1);
    // A last place in a stopped match is not booked as a loss for any seat.
    EXPECT_EQ(stats.lossesBySeat, (std::array<int, 4>{0, 0, 0, 0}));
    const nlohmann::json json = stats.ToJson();
    EXPECT_EQ(json["unfinished"], 1);
    EXPECT_EQ(json["maxTurns"], 3);
    EXPECT_EQ(json["turns"]["max"], 3);
    EXPECT_NE(stats.ToText().find("  1 stopped unfinished after 3 turns\n"), std::string::npos)
        << stats.ToText();
}
