/*
 * Supplies small value types for positions, tile cells, colours and rectangles, whose arithmetic
 * works component by component and returns a new value. Equality is exact, floats included, so two
 * results reached by different arithmetic may compare unequal. CellPos also gets a hash, which
 * together with its equality lets it key an unordered container.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vec2&) const = default;
    Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vec3&) const = default;
    Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    // t is not clamped: from x 2 to x 6, t 0.25 gives 3 and t 1.5 overshoots to 8. Pass t through
    // Clamp01 where that matters.
    static Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
};

// A cell of a tile layer; z is 0 for every board cell.
struct CellPos {
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const CellPos&) const = default;
    CellPos operator+(CellPos other) const { return {x + other.x, y + other.y, z + other.z}; }
    CellPos operator-(CellPos other) const { return {x - other.x, y - other.y, z - other.z}; }
};

// A pair of integers: a size in cells, a pair of dice, a growth direction.
struct IntPair {
    int x = 0;
    int y = 0;

    bool operator==(const IntPair&) const = default;
};

// RGBA with components from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    // Blends alpha like the other components. A t outside 0 to 1 can push components out of their
    // range.
    static Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
    // The left and lower edges belong to the rectangle, the right and upper ones do not, so a
    // point on the border of two adjoining rectangles lies in one of them. A zero or negative size
    // contains nothing.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

// NaN fails both comparisons and is returned unchanged.
inline float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace Platform

template <>
struct std::hash<Platform::CellPos> {
    // Equal cells must hash alike, so the same three fields take part as in the equality.
    std::size_t operator()(const Platform::CellPos& cell) const noexcept {
        // Going through 32 unsigned bits gives negative coordinates a defined value (-1 becomes
        // 4294967295) and keeps the products in unsigned arithmetic, where overflow wraps.
        const auto x = static_cast<std::uint32_t>(cell.x);
        const auto y = static_cast<std::uint32_t>(cell.y);
        const auto z = static_cast<std::uint32_t>(cell.z);
        return (static_cast<std::size_t>(x) * 73856093u) ^
               (static_cast<std::size_t>(y) * 19349663u) ^
               (static_cast<std::size_t>(z) * 83492791u);
    }
};
