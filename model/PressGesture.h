#pragma once

#include <algorithm>

namespace ZoneControl::Model {

// A press on the board stays a tap until the pointer goes farther than `slop` pixels from
// where it went down; from then on it is a drag, even if it comes back.
struct PressGesture {
    float x = 0.0f;
    float y = 0.0f;
    float slop = 0.0f;
    bool dragging = false;

    // Whether the pointer at (px, py) has made the press a drag.
    bool Move(float px, float py) {
        const float dx = px - x;
        const float dy = py - y;
        dragging = dragging || dx * dx + dy * dy > slop * slop;
        return dragging;
    }
};

// `pixels` of the 1080-pixel-wide reference layout on a screen of this size: a finger's
// wobble is as many physical pixels as the screen is dense.
inline float TapSlop(float pixels, int screenWidth, int screenHeight) {
    const int shorter = std::max(std::min(screenWidth, screenHeight), 1);
    return pixels * static_cast<float>(shorter) / 1080.0f;
}

}  // namespace ZoneControl::Model
