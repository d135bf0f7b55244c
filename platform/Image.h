#pragma once

#include <cstdint>

#include "platform/Graphic.h"

namespace Platform {

struct Sprite;

// A sprite drawn in the element's rectangle, whole or partly filled.
class Image : public Graphic {
public:
    enum class Type : std::int32_t { Simple = 0, Filled = 1 };
    enum class FillMethod : std::int32_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };
    // For Horizontal: 0 fills from the left, 1 from the right. For Vertical: 0 from the
    // bottom, 1 from the top. For radial fills: the corner or edge the sweep starts at.
    enum class FillOrigin : std::int32_t { Start = 0, End = 1, Third = 2, Fourth = 3 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The filled fraction, kept within 0..1: other values are clamped, NaN is ignored.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value);

    // The part of `full` that a linear fill covers; `full` itself when not filled linearly.
    Rect FilledRect(Rect full) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Platform
