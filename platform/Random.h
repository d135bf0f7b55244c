#pragma once

#include <cstdint>
#include <random>

namespace Platform {

// The one shared uniform random source. Seedable so matches and tests repeat exactly;
// the draws are written here (not with std distributions) so a seed gives the same
// sequence with every standard library.
class Random {
public:
    static void Seed(std::uint64_t seed);

    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A real in [min, max], both ends included.
    static float Range(float min, float max);
    // A real in [0, 1].
    static float Value();

private:
    static std::mt19937_64& Engine();
};

}  // namespace Platform
