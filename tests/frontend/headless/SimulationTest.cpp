#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/Simulation.h"
#include "frontend/headless/SimulationStats.h"

using namespace ZoneControl::Frontend::Headless;

namespace {

MatchSetup SmallSetup() {
    MatchSetup setup;
    setup.players = 3;
    setup.size = 15;
    return setup;
}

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
    int reports = 0;
    const std::vector<MatchResult> alone = PlayRun(11, 8, 1);
    const std::vector<MatchResult> shared = PlayRun(11, 8, 3, &reports);
    EXPECT_EQ(reports, 8);
    ASSERT_EQ(alone.size(), 8u);
    EXPECT_EQ(alone, shared);
    EXPECT_EQ(SimulationStats::From(SmallSetup(), 11, alone).ToJson().dump(),
              SimulationStats::From(SmallSetup(), 11, shared).ToJson().dump());
    for (const MatchResult& result : alone) {
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.logProblems, 0);
    }
    EXPECT_NE(PlayRun(12, 8, 1), alone);
}

TEST(SimulationTest, EachMatchPlaysWithItsOwnSeedWhoeverPlaysIt) {
    const std::vector<MatchResult> results = PlayRun(5, 4, 2);
    std::set<std::uint64_t> seeds;
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].index, i);
        EXPECT_EQ(results[i].seed, MatchSeeds::ForMatch(5, i));
        seeds.insert(results[i].seed);
    }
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
        EXPECT_EQ(error, MatchRunner::Check(setup));
    }
    MatchSetup good;
    good.rules = {"checkOther", "replaceOther"};
    EXPECT_EQ(MatchRunner::Check(good), "");
}

TEST(SimulationTest, TheDrawnSceneInterfacePlaysTheSameMatch) {
    MatchSetup drawn = SmallSetup();
    drawn.buildInterface = true;
    MatchRunner bare(SmallSetup());
    MatchRunner full(drawn);
    const std::uint64_t seed = MatchSeeds::ForMatch(8, 0);
    EXPECT_EQ(full.Play(0, seed), bare.Play(0, seed));
    EXPECT_EQ(full.problems(), std::vector<std::string>{});
}
