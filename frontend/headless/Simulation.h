#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchSetup.h"

namespace ZoneControl::Frontend::Headless {

// Plays the matches of a run on the match model, on worker threads that take the next match
// number as they become free. Match i always plays with MatchSeeds::ForMatch(runSeed, i) and
// its result goes to place i, so the results do not depend on the number of workers or on
// which worker played what.
class Simulation {
public:
    // Told the number of matches done so far, after each one, on the calling thread.
    using Progress = std::function<void(int done, int total)>;

    // Results of matches 0 ... count - 1 in match order; false with `error` set when a setup
    // cannot be played or a worker failed (its match is missing then).
    static bool Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                    std::vector<MatchResult>& results, std::string& error,
                    const Progress& progress = {});

    // The workers --simulate uses when told none: one per core, at least one.
    static int DefaultJobs();
};

}  // namespace ZoneControl::Frontend::Headless
