#pragma once

#include <cstdint>

namespace Platform {

// Shapes of a tween's progress over its time.
enum class Ease : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
    InBack = 10,
    OutBack = 11,
    InOutBack = 12,
};

// Maps linear progress to eased progress. Every curve maps 0 to exactly 0 and 1 to exactly 1,
// so a tween ends exactly on its target; the back curves leave 0..1 in between (OutBack
// overshoots the end by about 10 %, InBack pulls back below the start).
class Easing {
public:
    // `t` is clamped to 0..1. An unknown curve is linear.
    static float Evaluate(Ease ease, float t);
};

}  // namespace Platform
