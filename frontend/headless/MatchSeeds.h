#pragma once

#include <cstdint>

namespace ZoneControl::Frontend::Headless {

// Seeds of the matches of a run. Match i of a run with seed S always plays with the same seed,
// whichever process plays it and in whatever order, so a run's figures depend only on S.
class MatchSeeds {
public:
    // A well-mixed seed for match `index` of a run seeded with `runSeed` (SplitMix64 steps).
    static std::uint64_t ForMatch(std::uint64_t runSeed, std::uint64_t index);
    // A seed for a run the user gave none: from the system's entropy and the clock.
    static std::uint64_t Fresh();
};

}  // namespace ZoneControl::Frontend::Headless
