#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/headless/MatchResult.h"
#include "frontend/headless/MatchSetup.h"
#include "frontend/headless/SimulationTally.h"

namespace ZoneControl::Frontend::Headless {

// Plays the matches of a run on the match model, on worker threads that take the next match
// number as they become free. Match i always plays with MatchSeeds::ForMatch(runSeed, i), so
// the results, and the tally of them, do not depend on the number of workers or on which
// worker played what.
class Simulation {
public:
    // Told the number of matches done so far, after each one, on the calling thread.
    using Progress = std::function<void(int done, int total)>;

    // The tally of matches 0 ... count - 1, each worker adding to its own as its matches end,
    // so the memory a run takes does not grow with `count`. False with `error` set when a
    // setup cannot be played or a worker failed (its match is missing then).
    static bool Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                    SimulationTally& tally, std::string& error, const Progress& progress = {});
    // Every result, in match order: for runs small enough to keep them all.
    static bool Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                    std::vector<MatchResult>& results, std::string& error,
                    const Progress& progress = {});

    // The workers --simulate uses when told none: one per core, at least one.
    static int DefaultJobs();
};

}  // namespace ZoneControl::Frontend::Headless
