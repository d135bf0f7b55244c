#pragma once

#include <cstdint>

#include "platform/EventHook.h"
#include "platform/Math.h"
#include "platform/Selectable.h"

namespace Platform {

// A value within [minValue, maxValue], set by code or by pressing and dragging along the
// element. With `wholeNumbers` the value is rounded to an integer.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction : std::int32_t {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    // How the slider is drawn when it has no pictures of its own; a theme may recolour it.
    struct Colors {
        Color track{0.78f, 0.80f, 0.84f, 1.0f};
        Color fill{0.20f, 0.55f, 0.95f, 1.0f};
        Color handle{0.20f, 0.22f, 0.26f, 1.0f};
        Color knob{1.0f, 1.0f, 1.0f, 1.0f};

        bool operator==(const Colors&) const = default;
    };

    Direction direction = Direction::LeftToRight;
    Colors colors;
    // Invoked with the new value whenever the value really changes, but not for the
    // "without notify" setter.
    EventHook<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range and rounded with wholeNumbers; NaN is ignored.
    void value(float input) { Set(input, true); }
    void SetValueWithoutNotify(float input) { Set(input, false); }

    // Changing the range or the rounding re-clamps the value, notifying if it changes. A
    // range given upside down (min above max) is used as the range between the two.
    float minValue() const { return minValue_; }
    void minValue(float value);
    float maxValue() const { return maxValue_; }
    void maxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool value);

    // The value as a fraction of the range: 0 at minValue, 1 at maxValue (0 for an empty
    // range).
    float normalizedValue() const;
    void normalizedValue(float fraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    void Set(float input, bool notify);
    float Constrain(float input) const;
    void SetFromScreenPoint(Vec2 screen);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace Platform
