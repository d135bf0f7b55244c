#pragma once

#include <cstdint>
#include <functional>

namespace ZoneControl::Frontend::Headless {

// Seeds of the matches of a run. Match i of a run with seed S always plays with the same seed,
// whichever worker plays it and in whatever order, so a run's figures depend only on S.
class MatchSeeds {
public:
    // A well-mixed seed for match `index` of a run seeded with `runSeed` (SplitMix64 steps).
    static std::uint64_t ForMatch(std::uint64_t runSeed, std::uint64_t index);
    // A seed for a run the user gave none: from the system's entropy and the clock, or from
    // the clock and the process id when the system has no entropy to give.
    static std::uint64_t Fresh();
    // The same from given sources: `entropy` may throw, and then `clock` and `processId`
    // alone make the seed. At most 48 bits, so it is short enough to type back in.
    static std::uint64_t Fresh(const std::function<std::uint64_t()>& entropy, std::uint64_t clock,
                               std::uint64_t processId);
};

}  // namespace ZoneControl::Frontend::Headless
