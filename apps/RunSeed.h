#pragma once

#include <cstdint>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// The seed of the random source for this run: the one given with --seed, so a match can be
// played again on purpose, else a fresh one from the system's entropy.
std::uint64_t RunSeed(const Options& options);

}  // namespace ZoneControl::App
