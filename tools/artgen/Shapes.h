#pragma once

#include <utility>
#include <vector>

#include "tools/artgen/ArtCanvas.h"

namespace ZoneControl::Tools::Artgen {

// Shapes to paint with, in pixel coordinates (origin upper-left, y down).
class Shapes {
public:
    using Point = std::pair<float, float>;

    static Shape Circle(float cx, float cy, float radius);
    static Shape Ring(float cx, float cy, float inner, float outer);
    static Shape Box(float x0, float y0, float x1, float y1);
    static Shape RoundedBox(float x0, float y0, float x1, float y1, float radius);
    // Inside by the even-odd rule.
    static Shape Polygon(std::vector<Point> points);
    // A regular star with `points` tips, the first pointing up.
    static Shape Star(float cx, float cy, float outer, float inner, int points);
    // A stroke from (x0, y0) to (x1, y1), `thickness` wide, with round ends.
    static Shape Segment(float x0, float y0, float x1, float y1, float thickness);
    // A heart centred on (cx, cy), `size` pixels wide.
    static Shape Heart(float cx, float cy, float size);
    // Bands running from the lower-left to the upper-right, `period` apart, `width` wide.
    static Shape Stripes(float period, float width);

    static Shape Both(Shape a, Shape b);
    static Shape Either(Shape a, Shape b);
    static Shape Without(Shape a, Shape b);
};

}  // namespace ZoneControl::Tools::Artgen
