#pragma once

namespace Platform {

// Insets of a rectangle's four edges, in interface units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    bool operator==(const RectOffset&) const = default;
};

}  // namespace Platform
