#pragma once

namespace Orvel::Core::Helps {

// A count kept within 0 ... MaxValue.
struct IntRange {
    IntRange() = default;
    IntRange(int maxValue, int value) {
        MaxValue(maxValue);
        Value(value);
    }

    int MaxValue() const { return _maxValue; }
    // Lowers the value when it no longer fits.
    void MaxValue(int maxValue) {
        _maxValue = maxValue;
        _value = Clamp(_value);
    }

    int Value() const { return _value; }
    void Value(int value) { _value = Clamp(value); }

    bool operator==(const IntRange&) const = default;

private:
    // NOTE: the lower bound wins first, so with a negative maximum any value >= 0 becomes the
    // maximum.
    int Clamp(int value) const {
        if (value < 0) {
            return 0;
        }
        return value > _maxValue ? _maxValue : value;
    }

    int _maxValue = 0;
    int _value = 0;
};

}  // namespace Orvel::Core::Helps
