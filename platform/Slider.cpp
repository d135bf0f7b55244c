/*
 * Turns values from code, fractions and screen points into one constrained, stored value. A press
 * or drag becomes a fraction of the element, then a value; value, range and rounding setters alike
 * end in Set, which constrains, stores and, unless told not to, notifies.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"

namespace Platform {

float Slider::Constrain(float input) const {
    // std::clamp needs low <= high, so the bounds are sorted first: min 10 and max 0 give 0 to 10.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float constrained = std::clamp(input, low, high);
    if (wholeNumbers_) {
        constrained = std::round(constrained);
        // Rounding a fractional bound can step outside the range; stay on the inner integer.
        if (constrained > high) {
            // Range 0 to 2.5, input 2.5: round gives 3, so floor(2.5) brings it back to 2.
            constrained = std::floor(high);
        }
        if (constrained < low) {
            constrained = std::ceil(low);
        }
    }
    return constrained;
}

void Slider::Set(float input, bool notify) {
    if (std::isnan(input)) {
        return;
    }
    const float constrained = Constrain(input);
    if (constrained == value_) {
        return;
    }
    // Stored before the call, so a listener reading value() sees the new one.
    value_ = constrained;
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::minValue(float value) {
    if (std::isnan(value) || value == minValue_) {
        return;
    }
    minValue_ = value;
    // From the defaults, minValue(5) gives range 1 to 5 and value 1; maxValue(10) then gives value
    // 5, a second notification.
    Set(value_, true);
}

void Slider::maxValue(float value) {
    if (std::isnan(value) || value == maxValue_) {
        return;
    }
    maxValue_ = value;
    Set(value_, true);
}

void Slider::wholeNumbers(bool value) {
    if (value == wholeNumbers_) {
        return;
    }
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) {
        return 0.0f;
    }
    // Works upside down too: min 10, max 0, value 4 give -6 / -10 = 0.6.
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::normalizedValue(float fraction) {
    if (std::isnan(fraction)) {
        return;
    }
    value(minValue_ + (maxValue_ - minValue_) * Clamp01(fraction));
}

void Slider::SetFromScreenPoint(Vec2 screen) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area) {
        return;
    }
    const Rect bounds = area->ScreenRect();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? bounds.width : bounds.height;
    if (length <= 0.0f) {
        return;
    }
    float fraction = horizontal ? (screen.x - bounds.x) / length : (screen.y - bounds.y) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) {
        // Pressed at x 150 on an element starting at 100 and 200 wide, 0.25 becomes 0.75.
        fraction = 1.0f - fraction;
    }
    normalizedValue(Clamp01(fraction));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsUsable()) {
        return;
    }
    // The knob follows the finger from the first pixel, not after the drag threshold.
    eventData.useDragThreshold = false;
    SetFromScreenPoint(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    // Checked per event, so a slider that becomes unusable mid-drag stops following.
    if (IsUsable()) {
        SetFromScreenPoint(eventData.position);
    }
}

}  // namespace Platform
