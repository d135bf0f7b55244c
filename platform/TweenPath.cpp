/*
 * Measures a path once, when it is built, and afterwards turns overall progress into a point on
 * it. The constructor settles the shape, measures the pieces and stores their running shares of
 * the length in ends_. Evaluate searches those shares for the piece, rescales the progress to it
 * and applies the shape's formula. Inside a curved piece t runs linearly, so speed is evened out
 * between pieces, not within one.
 */
#include "platform/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {
namespace {

// Samples per curved piece when measuring its length; enough to weigh pieces evenly.
constexpr int kLengthSamples = 16;

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Exact at both ends, unlike a + (b - a) * t.
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    const float s = 1.0f - t;
    return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t};
}

Vec3 Bezier(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float t) {
    const float s = 1.0f - t;
    return p0 * (s * s * s) + c1 * (3.0f * s * s * t) + c2 * (3.0f * s * t * t) + p3 * (t * t * t);
}

// Runs from p1 at t = 0 to p2 at t = 1, where the weights of the other points cancel out; p0 and
// p3 only bend the curve in between.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

TweenPath::TweenPath(std::vector<Vec3> points, PathShape shape)
    : points_(std::move(points)), shape_(shape) {
    // Must come before PieceCount, which reads shape_: three Bezier points would make no piece,
    // but as Linear they make two.
    if (shape_ == PathShape::Bezier && points_.size() < 4) {
        shape_ = PathShape::Linear;
    }
    const std::size_t pieces = PieceCount();
    if (pieces == 0) {
        return;
    }
    std::vector<float> lengths(pieces, 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i < pieces; ++i) {
        if (shape_ == PathShape::Linear) {
            lengths[i] = Distance(points_[i], points_[i + 1]);
        } else {
            Vec3 previous = EvaluatePiece(i, 0.0f);
            for (int s = 1; s <= kLengthSamples; ++s) {
                const Vec3 next = EvaluatePiece(i, static_cast<float>(s) / kLengthSamples);
                lengths[i] += Distance(previous, next);
                previous = next;
            }
        }
        total += lengths[i];
    }
    ends_.resize(pieces);
    float sum = 0.0f;
    // Lengths 3 and 1 are stored as 0.75 and 1.
    for (std::size_t i = 0; i < pieces; ++i) {
        // A path whose points all coincide still needs a mapping: equal shares.
        sum += total > 0.0f ? lengths[i] / total : 1.0f / static_cast<float>(pieces);
        ends_[i] = sum;
    }
    // Rounding can leave the sum just off 1, so the last end is set outright.
    ends_.back() = 1.0f;
}

std::size_t TweenPath::PieceCount() const {
    // Also keeps size() - 1 from wrapping round on an empty list.
    if (points_.size() < 2) {
        return 0;
    }
    return shape_ == PathShape::Bezier ? points_.size() / 4 : points_.size() - 1;
}

Vec3 TweenPath::EvaluatePiece(std::size_t piece, float t) const {
    switch (shape_) {
        case PathShape::Bezier: {
            const std::size_t at = piece * 4;
            return Bezier(points_[at], points_[at + 1], points_[at + 2], points_[at + 3], t);
        }
        case PathShape::CatmullRom: {
            // The end points stand in for the missing neighbours.
            const std::size_t last = points_.size() - 1;
            const Vec3 p0 = points_[piece == 0 ? 0 : piece - 1];
            const Vec3 p3 = points_[std::min(piece + 2, last)];
            return CatmullRom(p0, points_[piece], points_[piece + 1], p3, t);
        }
        case PathShape::Linear:
            break;
    }
    return Mix(points_[piece], points_[piece + 1], t);
}

Vec3 TweenPath::First() const {
    return points_.front();
}

Vec3 TweenPath::Last() const {
    // Nine Bezier points make two pieces, so the path ends at index 7 and the ninth point is
    // skipped.
    return shape_ == PathShape::Bezier ? points_[PieceCount() * 4 - 1] : points_.back();
}

Vec3 TweenPath::Evaluate(float ratio) const {
    if (points_.empty()) {
        return {};
    }
    // A single point has no pieces and so no ends. The negated test also sends NaN to the first
    // point.
    if (ends_.empty() || !(ratio > 0.0f)) {
        return First();
    }
    if (ratio >= 1.0f) {
        return Last();
    }
    // With ends 0.75 and 1, a ratio of 0.875 picks piece 1 and gives t = 0.125 / 0.25 = 0.5; a
    // ratio of exactly 0.75 stays in piece 0 at t = 1.
    const auto it = std::lower_bound(ends_.begin(), ends_.end(), ratio);
    const std::size_t piece =
        std::min(static_cast<std::size_t>(it - ends_.begin()), ends_.size() - 1);
    const float start = piece == 0 ? 0.0f : ends_[piece - 1];
    const float width = ends_[piece] - start;
    const float t = width > 0.0f ? std::clamp((ratio - start) / width, 0.0f, 1.0f) : 1.0f;
    return EvaluatePiece(piece, t);
}

}  // namespace Platform
