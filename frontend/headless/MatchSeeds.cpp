#include "frontend/headless/MatchSeeds.h"

#include <chrono>
#include <random>

namespace ZoneControl::Frontend::Headless {
namespace {

std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

}  // namespace

std::uint64_t MatchSeeds::ForMatch(std::uint64_t runSeed, std::uint64_t index) {
    // Two rounds, so neighbouring run seeds and neighbouring matches share no structure.
    return Mix(Mix(runSeed) ^ Mix(index ^ 0xD1B54A32D192ED03ULL));
}

std::uint64_t MatchSeeds::Fresh() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // Kept to 48 bits, so it is short enough to type back in with --seed.
    return Mix(entropy ^ clock) & 0xFFFFFFFFFFFFULL;
}

}  // namespace ZoneControl::Frontend::Headless
