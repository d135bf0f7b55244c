/*
 * Maps linear progress to eased progress with one closed formula per curve and keeps nothing
 * between calls. Both ends are settled before the switch, so the formulas see only values strictly
 * between 0 and 1.
 */
#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

// The usual back-curve constant: about 10 % overshoot.
constexpr float kBack = 1.70158f;
// About 2.595. InOutBack halves the height of each half curve, so the raw pull must be about 20 %
// to leave about 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

float Cube(float v) {
    return v * v * v;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Pinning the ends keeps rounding in the formulas from missing 0 or 1.
    if (!(t > 0.0f)) {
        // The negated test also sends NaN here, since NaN fails every comparison.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first about the middle: 0.75 gives 1 - 0.5 * 0.5 / 2 =
            // 0.875, as 0.25 gives 0.125.
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * Cube(t) - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * Cube(u) + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) {
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            }
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
        }
    }
    return t;
}

}  // namespace Platform
