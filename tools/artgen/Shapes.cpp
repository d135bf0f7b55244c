/*
 * Builds shapes as closures that hold their own copies of their measurements and answer whether
 * one point is inside. Nothing is evaluated until a caller such as ArtCanvas::Fill samples the
 * shape, and smooth edges come from that sampling, not from here. The combinators take over their
 * operands and query them in turn, so shapes can be nested freely.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace ZoneControl::Tools::Artgen {

Shape Shapes::Circle(float cx, float cy, float radius) {
    return [=](float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape Shapes::Ring(float cx, float cy, float inner, float outer) {
    return [=](float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        const float d = dx * dx + dy * dy;
        return d <= outer * outer && d >= inner * inner;
    };
}

Shape Shapes::Segment(float x0, float y0, float x1, float y1, float thickness) {
    return [=](float x, float y) {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const float length2 = dx * dx + dy * dy;
        // Projects the point onto the line and clamps to the stroke, which makes the ends round. A
        // stroke of zero length keeps t at 0 and becomes a dot.
        const float t = length2 > 0.0f
                            ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f)
                            : 0.0f;
        const float ex = x - (x0 + t * dx);
        const float ey = y - (y0 + t * dy);
        // The quarter turns the squared thickness into a squared half-thickness.
        return ex * ex + ey * ey <= thickness * thickness * 0.25f;
    };
}

Shape Shapes::Box(float x0, float y0, float x1, float y1) {
    // The right and lower edges are excluded, so boxes that share an edge never both claim a
    // point.
    return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape Shapes::RoundedBox(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) {
            return false;
        }
        // Finds the nearest point of the box shrunk by the radius. With a 0..100 box and radius
        // 10, (2, 2) is measured from (10, 10): 64 + 64 exceeds 100, so the corner is cut, while
        // (2, 50) gives 64 and stays in. The radius must not exceed half the shorter side, as
        // std::clamp needs ordered bounds.
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        const float dx = x - cx;
        const float dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape Shapes::Polygon(std::vector<Point> points) {
    return [points = std::move(points)](float x, float y) {
        bool inside = false;
        // Starting j at the last point closes the outline; with no points the loop never runs and
        // nothing is inside.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // The first test picks edges that cross the point's height, counting a shared vertex
            // once, and rules out level edges before the division by yj - yi.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside;
    };
}

Shape Shapes::Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Point> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        // Starts at minus a quarter turn, which is up with y down. Five tips give ten vertices 36
        // degrees apart, alternating outer and inner.
        const float angle = -1.5707963f + 3.1415927f * static_cast<float>(i) / points;
        outline.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return Polygon(std::move(outline));
}

Shape Shapes::Heart(float cx, float cy, float size) {
    const float scale = size / 2.4f;
    return [=](float x, float y) {
        // The classic heart curve (x² + y² - 1)³ - x² y³ <= 0, y up, centred a little low.
        const float u = (x - cx) / scale;
        const float v = -(y - cy) / scale + 0.15f;
        const float a = u * u + v * v - 1.0f;
        return a * a * a - u * u * v * v * v <= 0.0f;
    };
}

Shape Shapes::Stripes(float period, float width) {
    return [=](float x, float y) {
        // std::fmod keeps the sign of its dividend, so the added periods keep the remainder
        // positive left of or above the origin: with period 10, x + y = -3 gives 7, not -3.
        const float t = std::fmod(x + y + 1000.0f * period, period);
        return t < width;
    };
}

Shape Shapes::Both(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

Shape Shapes::Either(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Shapes::Without(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

}  // namespace ZoneControl::Tools::Artgen
