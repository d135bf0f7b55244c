#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchSetup.h"
#include "frontend/headless/SimulationTally.h"

namespace ZoneControl::Frontend::Headless {

// The figures of a run of bot matches, made from its tally: the same matches give the same
// figures, however many workers played them and in whatever order they ended.
struct SimulationStats {
    static constexpr int kLevels = 3;
    struct Spread {
        double mean = 0.0;
        double median = 0.0;
        int min = 0;
        int max = 0;

        bool operator==(const Spread&) const = default;
    };

    MatchSetup setup;
    std::uint64_t seed = 0;
    int matches = 0;
    int unfinished = 0;   // stopped at the turn cap
    int sharedFirst = 0;  // the first two places had equal score and lives
    int logProblems = 0;
    std::array<int, MatchResult::kSlots> winsBySeat{};
    std::array<int, MatchResult::kSlots> winsByCorner{};
    std::array<int, MatchResult::kSlots> lossesBySeat{};  // ran out of lives
    Spread turns;
    Spread winnerScore;
    std::array<double, MatchResult::kSlots> meanScoreBySeat{};
    double meanCoverage = 0.0;  // share of the board owned at the end
    int skips = 0;
    std::array<int, MatchResult::kSlots> skipsBySeat{};
    // Only when the setup lists levels: per level (Model::BotLevel order), the matches won by a
    // bot of that level, and the seats it held summed over the matches.
    std::array<int, kLevels> winsByLevel{};
    std::array<int, kLevels> seatsByLevel{};

    static SimulationStats From(const MatchSetup& setup, std::uint64_t seed,
                                const SimulationTally& tally);
    // The same figures from every result of a run, in any order.
    static SimulationStats From(const MatchSetup& setup, std::uint64_t seed,
                                const std::vector<MatchResult>& results);

    std::string ToText() const;
    nlohmann::json ToJson() const;

    bool operator==(const SimulationStats& other) const { return ToJson() == other.ToJson(); }
};

}  // namespace ZoneControl::Frontend::Headless
