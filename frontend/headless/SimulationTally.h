#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/ValueCounts.h"

namespace ZoneControl::Frontend::Headless {

// What a run keeps of its matches as they end: counts and sums only, so its size stays the same
// however many matches are added. Every figure is a whole number, so tallies added in any order
// or merged from several workers are equal.
struct SimulationTally {
    static constexpr int kLevels = 3;
    using Counts = std::array<std::int64_t, MatchResult::kSlots>;

    std::int64_t matches = 0;
    std::int64_t unfinished = 0;
    std::int64_t sharedFirst = 0;
    std::int64_t logProblems = 0;
    Counts winsBySeat{};
    Counts winsByCorner{};
    Counts lossesBySeat{};
    Counts skipsBySeat{};
    Counts scoreBySeat{};
    ValueCounts turns;
    ValueCounts winnerScores;
    // Cells owned at the end summed per board size in cells, for the mean share of the board.
    std::map<std::int32_t, std::int64_t> ownedByCells;
    std::array<std::int64_t, kLevels> winsByLevel{};
    std::array<std::int64_t, kLevels> seatsByLevel{};

    void Add(const MatchResult& result);
    void Merge(const SimulationTally& other);

    // The mean share of the board owned at the end of a match; 0 without matches.
    double MeanCoverage() const;
    // Distinct turn counts, winner scores and board sizes held: bounded by the values a match
    // can take, not by the number of matches.
    std::size_t distinctValues() const;
};

}  // namespace ZoneControl::Frontend::Headless
