#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "platform/Math.h"

namespace ZoneControl::Frontend::Sdl {

// Small conversions between the platform's screen space (pixels, origin lower-left, y up,
// colours 0..1) and SDL's (pixels, origin upper-left, y down, colours 0..255).

inline std::uint8_t ColorByte(float value) {
    return static_cast<std::uint8_t>(std::lround(Platform::Clamp01(value) * 255.0f));
}

inline SDL_Color ToSdlColor(Platform::Color color) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

inline Platform::Color Multiply(Platform::Color a, Platform::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A screen rectangle as whole pixels in SDL's space. Edges are rounded one by one, so
// rectangles that share an edge in screen space share it in pixels too (no seams, no overlap).
inline SDL_Rect ToSdlRect(const Platform::Rect& rect, int outputHeight) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int right = static_cast<int>(std::lround(rect.x + rect.width));
    const int top =
        static_cast<int>(std::lround(static_cast<float>(outputHeight) - (rect.y + rect.height)));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(outputHeight) - rect.y));
    return {left, top, right - left, bottom - top};
}

inline SDL_FPoint ToSdlPoint(Platform::Vec2 point, int outputHeight) {
    return {point.x, static_cast<float>(outputHeight) - point.y};
}

}  // namespace ZoneControl::Frontend::Sdl
