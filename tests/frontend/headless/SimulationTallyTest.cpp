/*
 * Checks an incremental tally of match results against figures computed plainly from the complete
 * list. Generated results go through both ways, and the resulting statistics are compared as text,
 * as JSON and field by field. Further tests check that the tally's memory is bounded by the range
 * of values rather than by the number of matches, and that an empty tally gives zeros.
 */
#include "frontend/headless/SimulationTally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "frontend/headless/SimulationStats.h"

using namespace ZoneControl::Frontend::Headless;

namespace {

// Results of every shape a run can hold: two to four players on two board sizes, unfinished
// matches, shared first places, bots of every level and the odd logged problem.
std::vector<MatchResult> MixedResults(int count, unsigned seed) {
    // A fixed seed gives the same list on each run of a build, so a failure can be repeated.
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<MatchResult> results;
    for (int i = 0; i < count; ++i) {
        MatchResult result;
        result.index = static_cast<std::uint64_t>(i);
        result.players = between(2, 4);
        result.cells = between(0, 1) == 0 ? 225 : 400;
        result.turns = between(12, 90);
        result.finished = between(0, 9) == 0 ? 0 : 1;
        result.logProblems = between(0, 19) == 0 ? 1 : 0;
        // A random order of the seats, for example 2, 0, 1 for three players. It is drawn apart
        // from the scores, so the first in the ranking need not have the highest score.
        std::vector<std::int32_t> order(static_cast<std::size_t>(result.players));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t seat = 0; seat < order.size(); ++seat) {
            result.ranking[seat] = order[seat];
            // Turns the corners with the match index so that seats and corners do not coincide: in
            // match 5, seats 0 to 3 get corners 1, 2, 3, 0. Corners within a match stay distinct.
            result.corner[seat] =
                static_cast<std::int32_t>((seat + static_cast<std::size_t>(i)) % 4);
            // The cap keeps the sum within the board: four players on 225 cells get at most 56
            // each, 224 together. The highest possible score is 400 / 2 = 200.
            result.score[seat] = between(0, result.cells / result.players);
            result.lives[seat] = between(0, 3);
            result.skips[seat] = 3 - result.lives[seat];
            result.level[seat] = between(0, 2);
        }
        // Copying the score and lives of the first in the ranking to the second makes a tie in
        // about one match of eight. The sum still fits the board, since both scores are within the
        // cap.
        if (between(0, 7) == 0) {  // a shared first place
            const auto first = static_cast<std::size_t>(result.ranking[0]);
            const auto second = static_cast<std::size_t>(result.ranking[1]);
            result.score[second] = result.score[first];
            result.lives[second] = result.lives[first];
        }
        results.push_back(result);
    }
    return results;
}

// Takes the list by value because it sorts it. An empty list returns the default spread before
// front and back are touched.
SimulationStats::Spread ReferenceSpread(std::vector<int> values) {
    SimulationStats::Spread spread;
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    spread.mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    const std::size_t middle = values.size() / 2;
    // The values 1, 2, 3 give 2, and 1, 2, 3, 4 give (2 + 3) / 2 = 2.5; the conversion to double
    // before adding keeps the half.
    spread.median = values.size() % 2 == 1
                        ? values[middle]
                        : (static_cast<double>(values[middle - 1]) + values[middle]) / 2.0;
    return spread;
}

// The figures computed the plain way, from the whole list at once.
SimulationStats ReferenceStats(const MatchSetup& setup, const std::vector<MatchResult>& results) {
    // The list must not be empty, as the means below divide by its size; the counts used by the
    // caller start at 1.
    SimulationStats stats;
    stats.setup = setup;
    stats.matches = static_cast<int>(results.size());
    std::vector<int> turns;
    std::vector<int> winnerScores;
    std::array<long long, MatchResult::kSlots> scoreSums{};
    double coverage = 0.0;
    for (const MatchResult& result : results) {
        stats.unfinished += result.finished ? 0 : 1;
        stats.sharedFirst += result.sharedFirst() ? 1 : 0;
        stats.logProblems += result.logProblems;
        turns.push_back(result.turns);
        const auto winner = static_cast<std::size_t>(result.winner());
        ++stats.winsBySeat[winner];
        ++stats.winsByCorner[static_cast<std::size_t>(result.corner[winner])];
        winnerScores.push_back(result.score[winner]);
        int owned = 0;
        for (std::size_t seat = 0; seat < static_cast<std::size_t>(result.players); ++seat) {
            // Each result carries levels, but they count only when the setup names some, so both
            // settings can share one list.
            if (!setup.levels.empty()) {
                const auto level = static_cast<std::size_t>(result.level[seat]);
                ++stats.seatsByLevel[level];
                stats.winsByLevel[level] += seat == winner ? 1 : 0;
            }
            scoreSums[seat] += result.score[seat];
            owned += result.score[seat];
            stats.skips += result.skips[seat];
            stats.skipsBySeat[seat] += result.skips[seat];
            // A seat without lives counts as a loss only in a finished match.
            stats.lossesBySeat[seat] += result.finished && result.lives[seat] == 0 ? 1 : 0;
        }
        // Each match adds its own share, so a board of 225 cells weighs as much as one of 400: 180
        // of 225 cells adds 0.8.
        coverage += static_cast<double>(owned) / result.cells;
    }
    stats.turns = ReferenceSpread(turns);
    stats.winnerScore = ReferenceSpread(winnerScores);
    for (std::size_t seat = 0; seat < scoreSums.size(); ++seat) {
        // Divides by all matches, including those in which the seat was empty and added nothing to
        // its sum.
        stats.meanScoreBySeat[seat] = static_cast<double>(scoreSums[seat]) / stats.matches;
    }
    stats.meanCoverage = coverage / stats.matches;
    return stats;
}

void ExpectSameFigures(const SimulationStats& actual, const SimulationStats& expected) {
    EXPECT_EQ(actual.ToText(), expected.ToText());
    EXPECT_EQ(actual.ToJson().dump(), expected.ToJson().dump());
    // The spreads exactly; the board share up to the rounding of the list's running sum of
    // fractions (the tally sums whole cells).
    EXPECT_EQ(actual.turns, expected.turns);
    EXPECT_EQ(actual.winnerScore, expected.winnerScore);
    EXPECT_EQ(actual.meanScoreBySeat, expected.meanScoreBySeat);
    EXPECT_NEAR(actual.meanCoverage, expected.meanCoverage, 1e-12);
}

}  // namespace

// Odd and even counts (the median is one value or the mean of two), with and without levels,
// tallied in one go or in pieces merged out of order as workers would.
TEST(SimulationTallyTest, FiguresEqualThoseOfTheWholeList) {
    for (const int count : {1, 2, 7, 500, 1001}) {
        for (const bool levels : {false, true}) {
            SCOPED_TRACE(::testing::Message() << count << " matches, levels " << levels);
            MatchSetup setup;
            setup.players = 4;
            if (levels) {
                setup.levels = {ZoneControl::Model::BotLevel::Hard};
            }
            // The seed depends on the count alone, so the runs with and without levels see
            // identical results.
            const std::vector<MatchResult> results = MixedResults(count, 3u + count);
            const SimulationStats expected = ReferenceStats(setup, results);

            ExpectSameFigures(SimulationStats::From(setup, 0, results), expected);

            std::array<SimulationTally, 3> pieces;
            for (std::size_t i = 0; i < results.size(); ++i) {
                // Spreads the results over the pieces in an irregular pattern: the first six go to
                // 0, 1, 2, 1, 2, 0. With a single match two pieces stay empty, which also covers
                // merging empty tallies.
                pieces[(i * 7 + i / 3) % pieces.size()].Add(results[i]);
            }
            SimulationTally merged;
            for (std::size_t piece : {2u, 0u, 1u}) {
                merged.Merge(pieces[piece]);
            }
            ExpectSameFigures(SimulationStats::From(setup, 0, merged), expected);
        }
    }
}

TEST(SimulationTallyTest, SizeDoesNotGrowWithTheNumberOfMatches) {
    const std::vector<MatchResult> sample = MixedResults(300, 5);
    SimulationTally tally;
    for (const MatchResult& result : sample) {
        tally.Add(result);
    }
    // Taken after one pass over the sample. The 200 further passes bring the same values again, so
    // only the match count may grow, to 201 * 300 = 60300.
    const std::size_t held = tally.distinctValues();
    for (int round = 0; round < 200; ++round) {
        for (const MatchResult& result : sample) {
            tally.Add(result);
        }
    }
    EXPECT_EQ(tally.matches, 201 * 300);
    EXPECT_EQ(tally.distinctValues(), held);
    // Turns in 12 ... 90, winner scores up to 200, two board sizes.
    EXPECT_LE(held, 79u + 201u + 2u);
}

TEST(SimulationTallyTest, NoMatchesGiveZeroFigures) {
    // With no matches the means have no divisor, so they must come out as 0 in the fields and as
    // 0.0 in the text.
    const SimulationStats stats = SimulationStats::From(MatchSetup{}, 1, SimulationTally{});
    EXPECT_EQ(stats.matches, 0);
    EXPECT_EQ(stats.turns, SimulationStats::Spread{});
    EXPECT_EQ(stats.meanCoverage, 0.0);
    EXPECT_NE(stats.ToText().find("Match length in turns: mean 0.0, median 0.0"),
              std::string::npos);
}
