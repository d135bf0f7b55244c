/*
 * Keeps an image's fill fraction in range and computes the rectangle that a linear fill covers.
 */
#include "platform/Image.h"

#include <cmath>

namespace Platform {

void Image::fillAmount(float value) {
    // NaN would slip through the clamp's comparisons; it leaves the amount as it was.
    if (!std::isnan(value)) {
        fillAmount_ = Clamp01(value);
    }
}

Rect Image::FilledRect(Rect full) const {
    if (type != Type::Filled) {
        return full;
    }
    const bool fromEnd = fillOrigin == FillOrigin::End;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float width = full.width * fillAmount_;
            // With x 10, width 200 and amount 0.25 the part is 50 wide and starts at 10, or at 160
            // when filled from the end.
            return {fromEnd ? full.x + full.width - width : full.x, full.y, width, full.height};
        }
        case FillMethod::Vertical: {
            const float height = full.height * fillAmount_;
            return {full.x, fromEnd ? full.y + full.height - height : full.y, full.width, height};
        }
        // Radial methods get the whole rectangle.
        default:
            return full;
    }
}

}  // namespace Platform
