#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// How a path tween reads its points.
enum class PathShape : std::int32_t {
    // Straight segments through every point.
    Linear = 0,
    // Cubic curves read in groups of four: start, first control, second control, end. Each
    // group is its own curve (authored data repeats a curve's end as the next one's start);
    // points after the last full group are ignored. Fewer than four points fall back to
    // Linear.
    Bezier = 1,
    // A smooth curve through every point.
    CatmullRom = 2,
};

// A path a tween follows, evaluated by overall progress. Progress is spread over the pieces
// by their length, so the speed stays even across pieces of different sizes.
class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathShape shape);

    bool empty() const { return points_.empty(); }
    PathShape shape() const { return shape_; }
    // The point at `ratio` (clamped to 0..1): exactly the first point at 0 and exactly the
    // last point at 1. An empty path gives the origin.
    Vec3 Evaluate(float ratio) const;

private:
    std::size_t PieceCount() const;
    Vec3 EvaluatePiece(std::size_t piece, float t) const;
    Vec3 First() const;
    Vec3 Last() const;

    std::vector<Vec3> points_;
    PathShape shape_ = PathShape::Linear;
    // Overall progress at the end of each piece; the last one is 1.
    std::vector<float> ends_;
};

}  // namespace Platform
