/*
 * Folds match results into whole-number sums, one at a time through Add or a whole tally at a time
 * through Merge. Division is left to MeanCoverage, so the stored figures do not depend on the
 * order of adding. Nothing here locks, so a tally shared between threads needs guarding by its
 * caller.
 */
#include "frontend/headless/SimulationTally.h"

namespace ZoneControl::Frontend::Headless {
namespace {

template <typename Array>
void AddEach(Array& to, const Array& from) {
    for (std::size_t at = 0; at < to.size(); ++at) {
        to[at] += from[at];
    }
}

}  // namespace

void SimulationTally::Add(const MatchResult& result) {
    ++matches;
    unfinished += result.finished ? 0 : 1;
    sharedFirst += result.sharedFirst() ? 1 : 0;
    logProblems += result.logProblems;
    turns.Add(result.turns);
    const int winner = result.winner();
    // A match whose winner is out of range still counts as a match but adds no win and no winner
    // score, so winnerScores can hold fewer values than there are matches.
    if (winner >= 0 && winner < MatchResult::kSlots) {
        const auto seat = static_cast<std::size_t>(winner);
        ++winsBySeat[seat];
        const int corner = result.corner[seat];
        if (corner >= 0 && corner < MatchResult::kSlots) {
            ++winsByCorner[static_cast<std::size_t>(corner)];
        }
        winnerScores.Add(result.score[seat]);
    }
    std::int64_t owned = 0;
    for (int slot = 0; slot < result.players && slot < MatchResult::kSlots; ++slot) {
        const auto seat = static_cast<std::size_t>(slot);
        scoreBySeat[seat] += result.score[seat];
        owned += result.score[seat];
        skipsBySeat[seat] += result.skips[seat];
        // A match stopped early adds no loss, even for a seat with no lives left.
        if (result.finished && result.lives[seat] == 0) {
            ++lossesBySeat[seat];
        }
        const int level = result.level[seat];
        if (level >= 0 && level < kLevels) {
            ++seatsByLevel[static_cast<std::size_t>(level)];
            if (slot == winner) {
                ++winsByLevel[static_cast<std::size_t>(level)];
            }
        }
    }
    // MeanCoverage divides by this key, so zero must stay out. Such a match still counts in its
    // divisor, as a share of 0.
    if (result.cells > 0) {
        ownedByCells[result.cells] += owned;
    }
}

// A field added to the tally must be summed here as well as in Add, or merged runs lose it.
void SimulationTally::Merge(const SimulationTally& other) {
    matches += other.matches;
    unfinished += other.unfinished;
    sharedFirst += other.sharedFirst;
    logProblems += other.logProblems;
    AddEach(winsBySeat, other.winsBySeat);
    AddEach(winsByCorner, other.winsByCorner);
    AddEach(lossesBySeat, other.lossesBySeat);
    AddEach(skipsBySeat, other.skipsBySeat);
    AddEach(scoreBySeat, other.scoreBySeat);
    turns.Merge(other.turns);
    winnerScores.Merge(other.winnerScores);
    for (const auto& [cells, owned] : other.ownedByCells) {
        ownedByCells[cells] += owned;
    }
    AddEach(winsByLevel, other.winsByLevel);
    AddEach(seatsByLevel, other.seatsByLevel);
}

double SimulationTally::MeanCoverage() const {
    if (matches == 0) {
        return 0.0;
    }
    double coverage = 0.0;
    // With 80 and 60 cells owned on boards of 100 and 200 on one of 400, this adds 1.4 and 0.5,
    // and over 3 matches the mean is about 0.633.
    for (const auto& [cells, owned] : ownedByCells) {
        coverage += static_cast<double>(owned) / cells;
    }
    return coverage / static_cast<double>(matches);
}

std::size_t SimulationTally::distinctValues() const {
    return turns.distinct() + winnerScores.distinct() + ownedByCells.size();
}

}  // namespace ZoneControl::Frontend::Headless
