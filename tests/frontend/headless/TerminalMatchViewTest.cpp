/*
 * Runs a match with a viewer writing into a string, then counts lines by how they begin and checks
 * them against the match's own result. The same match is watched with and without the quiet
 * setting, which must change only what is shown. A second test drives the progress bar through a
 * whole run and counts its redraws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "MatchLogCheck.h"
#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/ProgressBar.h"
#include "frontend/headless/TerminalMatchView.h"

using namespace ZoneControl::Frontend::Headless;

namespace {

struct Shown {
    MatchResult result;
    std::vector<std::string> lines;

    int Count(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : lines) {
            // Searching backwards from position 0 can match only at the start of the line.
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

// The seed is fixed, so both calls watch the same match and their output can be compared.
Shown Watch(bool quiet) {
    MatchSetup setup;
    setup.players = 2;
    setup.size = 15;
    std::ostringstream out;
    TerminalMatchView viewer(out, false, quiet);
    MatchRunner runner(setup);
    Shown shown;
    shown.result = runner.Play(
        0, MatchSeeds::ForMatch(3, 0),
        [&](const TurnEvent& turn, const auto& game) { viewer.OnTurn(turn, game); },
        [&](const MatchResult& result, const auto& game) { viewer.OnFinish(result, game); });
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        shown.lines.push_back(line);
    }
    return shown;
}

}  // namespace

TEST(TerminalMatchViewTest, ShowsOneLinePerTurnTheBoardAfterEachPlacementAndTheRanking) {
    Testing::MatchLogCheck log;
    const Shown shown = Watch(false);
    ASSERT_TRUE(shown.result.finished);
    EXPECT_EQ(shown.Count("Turn "), shown.result.turns);
    const int skips = shown.result.skips[0] + shown.result.skips[1];
    // A board row starts with its leftmost cell and a space, so these three prefixes catch every
    // row of a two-player board. Turn and ranking lines start differently.
    const int boardRows = shown.Count(". ") + shown.Count("A ") + shown.Count("B ");
    EXPECT_EQ(boardRows, 15 * (shown.result.turns - skips));

    const int winner = shown.result.ranking[0];
    EXPECT_EQ(shown.Count(std::string("  1. ") + static_cast<char>('A' + winner)), 1);
    EXPECT_EQ(shown.Count("  2. "), 1);

    const Shown quiet = Watch(true);
    EXPECT_EQ(quiet.result, shown.result);
    EXPECT_EQ(quiet.Count("Turn "), shown.result.turns);
    // Quiet shows a single board of 15 rows for the whole match.
    EXPECT_EQ(quiet.Count(". ") + quiet.Count("A ") + quiet.Count("B "), 15);
}

TEST(ProgressBarTest, RedrawsWhenThePercentageChangesAndEndsTheLine) {
    std::ostringstream out;
    ProgressBar bar(out, 400, 10);
    for (int done = 0; done <= 400; ++done) {
        bar.Update(done);
    }
    bar.Finish();
    const std::string text = out.str();
    // Four matches make one percent, so 401 updates pass through the 101 values from 0 to 100, and
    // each redraw begins with one carriage return.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101);
    EXPECT_NE(text.find("\r[##########] 100%  400/400 matches\n"), std::string::npos);
    EXPECT_NE(text.find("\r[#####-----]  50%  200/400 matches"), std::string::npos);
}
