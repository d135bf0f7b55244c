/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister, so each draw moves the same
 * sequence on and Seed restarts it for all callers.
 */
#include "platform/Random.h"

namespace Platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x5eed5eedULL);
    return engine;
}

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widening before the subtraction keeps extreme bounds from overflowing int: min -3 and
    // maxExclusive 4 give a span of 7, and the remainder 0 to 6 lands on -3 to 3.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = 0;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits map exactly onto a float in [0, 1] with both ends reachable.
    const std::uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Platform
