/*
 * Any seed that was set wins, zero included; otherwise one is drawn.
 */
#include "apps/RunSeed.h"

#include "frontend/headless/MatchSeeds.h"

namespace ZoneControl::App {

std::uint64_t RunSeed(const Options& options) {
    return options.seed ? *options.seed : Frontend::Headless::MatchSeeds::Fresh();
}

}  // namespace ZoneControl::App
