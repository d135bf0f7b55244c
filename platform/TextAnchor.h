#pragma once

#include <cstdint>

namespace Platform {

// Where text or children sit inside their rectangle: row (upper, middle, lower) times column
// (left, center, right).
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 for the left column, 0.5 for the center, 1 for the right.
inline float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<std::int32_t>(anchor) % 3) * 0.5f;
}

// 0 for the upper row, 0.5 for the middle, 1 for the lower (measured downwards).
inline float VerticalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<std::int32_t>(anchor) / 3) * 0.5f;
}

}  // namespace Platform
