#pragma once

#include "model/RandomSource.h"
#include "platform/Random.h"

namespace Orvel::Game::ZoneControl {

// The model's draws taken from the platform's seeded generator, so a match set up by the
// components draws exactly what it drew before the model existed.
class PlatformRandomSource final : public ::ZoneControl::Model::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override {
        return Platform::Random::Range(minInclusive, maxExclusive);
    }
};

}  // namespace Orvel::Game::ZoneControl
