#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchSetup.h"

namespace ZoneControl::Frontend::Headless {

// Plays the matches of a run, in this process or in forked worker processes that send their
// results back through pipes. Match i always plays with MatchSeeds::ForMatch(runSeed, i), so
// the results do not depend on the number of workers.
class Simulation {
public:
    // Told the number of matches done so far, after each one.
    using Progress = std::function<void(int done, int total)>;

    // Results of matches 0 ... count - 1 in match order; false with `error` set when a worker
    // failed (its matches are missing then).
    static bool Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                    std::vector<MatchResult>& results, std::string& error,
                    const Progress& progress = {});
};

}  // namespace ZoneControl::Frontend::Headless
