/*
 * Turns run seeds, match numbers, clock readings and system entropy into seeds through one bit
 * mixer. ForMatch depends on its two arguments alone, while Fresh() gathers the system's sources
 * and hands them to the overload that mixes them and copes with failing entropy.
 */
#include "frontend/headless/MatchSeeds.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <random>
#include <string>

#include "platform/Log.h"

namespace ZoneControl::Frontend::Headless {
namespace {

// Every step can be undone (an addition, xor-shifts, odd multipliers modulo 2^64), so two
// different values never mix to the same one.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

}  // namespace

// The constant keeps the halves from cancelling when both arguments are equal: without it, match 5
// of run 5 and match 7 of run 7 would both get Mix(0).
std::uint64_t MatchSeeds::ForMatch(std::uint64_t runSeed, std::uint64_t index) {
    // Two rounds, so neighbouring run seeds and neighbouring matches share no structure.
    return Mix(Mix(runSeed) ^ Mix(index ^ 0xD1B54A32D192ED03ULL));
}

std::uint64_t MatchSeeds::Fresh(const std::function<std::uint64_t()>& entropy, std::uint64_t clock,
                                std::uint64_t processId) {
    std::uint64_t seed = Mix(clock);
    try {
        seed ^= entropy();
    } catch (const std::exception& error) {
        // Two programs started in the same tick still differ by their process ids.
        Platform::Log::Warning(std::string("No entropy from the system (") + error.what() +
                               "); the seed comes from the clock");
        // The throw came before the assignment, so seed still holds the mixed clock here.
        seed = Mix(seed ^ Mix(processId ^ 0xA0761D6478BD642FULL));
    }
    return Mix(seed) & 0xFFFFFFFFFFFFULL;
}

std::uint64_t MatchSeeds::Fresh() {
    const auto now = [] {
        const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
        const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<std::uint64_t>(wall) ^ Mix(static_cast<std::uint64_t>(steady));
    };
    return Fresh(
        [] {
            std::random_device device;
            return (static_cast<std::uint64_t>(device()) << 32) ^ device();
        },
        now(), static_cast<std::uint64_t>(::getpid()));
}

}  // namespace ZoneControl::Frontend::Headless
