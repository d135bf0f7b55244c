#pragma once

#include "model/RandomSource.h"
#include "platform/Random.h"

namespace Orvel::Core::Helps {

// The model's draws taken from the platform's seeded generator, so what the components draw
// through the model is what they drew from the generator itself.
class PlatformRandomSource final : public ::ZoneControl::Model::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override {
        return Platform::Random::Range(minInclusive, maxExclusive);
    }
};

}  // namespace Orvel::Core::Helps
