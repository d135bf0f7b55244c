#pragma once

namespace Orvel::Core::Helps {

// A value kept within 0 ... MaxValue.
struct FloatRange {
    FloatRange() = default;
    FloatRange(float maxValue, float value) {
        MaxValue(maxValue);
        Value(value);
    }

    float MaxValue() const { return _maxValue; }
    // Lowers the value when it no longer fits.
    void MaxValue(float maxValue) {
        _maxValue = maxValue;
        _value = Clamp(_value);
    }

    float Value() const { return _value; }
    void Value(float value) { _value = Clamp(value); }

    bool operator==(const FloatRange&) const = default;

private:
    // NOTE: the lower bound wins first, so with a negative maximum any value >= 0 becomes the
    // maximum.
    // A NaN counts as below the range.
    float Clamp(float value) const {
        if (!(value >= 0.0f)) {
            return 0.0f;
        }
        return value > _maxValue ? _maxValue : value;
    }

    float _maxValue = 0.0f;
    float _value = 0.0f;
};

}  // namespace Orvel::Core::Helps
