#pragma once

namespace ZoneControl::Model {

// Where the model's draws come from; the caller passes one in, so a match is repeatable from
// its seed and nothing in the model holds a generator of its own.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace ZoneControl::Model
