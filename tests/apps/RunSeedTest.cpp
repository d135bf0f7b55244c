#include "apps/RunSeed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

#include "frontend/headless/MatchSeeds.h"
#include "platform/Log.h"

using namespace ZoneControl::App;
using ZoneControl::Frontend::Headless::MatchSeeds;

namespace {

TEST(RunSeedTest, AGivenSeedIsUsedAsItIs) {
    for (const std::uint64_t seed :
         {std::uint64_t{0}, std::uint64_t{7}, std::numeric_limits<std::uint64_t>::max()}) {
        Options options;
        options.seed = seed;
        EXPECT_EQ(RunSeed(options), seed);
    }
}

// Without --seed every start plays a different match: the window used to start every launch
// from the same fixed seed.
TEST(RunSeedTest, StartsWithoutASeedDrawDifferentSeeds) {
    const Options options;
    std::set<std::uint64_t> seeds;
    for (int start = 0; start < 8; ++start) {
        const std::uint64_t seed = RunSeed(options);
        EXPECT_LT(seed, std::uint64_t{1} << 48) << "too long to type back in with --seed";
        seeds.insert(seed);
    }
    EXPECT_EQ(seeds.size(), 8u);
}

// A system without an entropy device still starts, with a seed from the clock and the
// process id, so two programs started in the same tick differ too.
TEST(RunSeedTest, WithoutSystemEntropyTheClockAndProcessMakeTheSeed) {
    Platform::CaptureLog log;
    const auto broken = []() -> std::uint64_t { throw std::runtime_error("no device"); };
    const std::uint64_t seed = MatchSeeds::Fresh(broken, 1000, 42);
    EXPECT_EQ(MatchSeeds::Fresh(broken, 1000, 42), seed);
    EXPECT_NE(MatchSeeds::Fresh(broken, 1001, 42), seed);
    EXPECT_NE(MatchSeeds::Fresh(broken, 1000, 43), seed);
    EXPECT_LT(seed, std::uint64_t{1} << 48);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "No entropy from the system (no device); the seed comes from the "
                             "clock"));

    // With entropy, the same clock and process give different seeds for different draws.
    EXPECT_NE(MatchSeeds::Fresh([] { return std::uint64_t{1}; }, 1000, 42),
              MatchSeeds::Fresh([] { return std::uint64_t{2}; }, 1000, 42));
}

}  // namespace
