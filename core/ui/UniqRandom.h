#pragma once

#include <vector>

#include "model/RandomSource.h"

namespace Orvel::Core::Helps {

// Draws distinct values from a list in random order, each remaining value equally likely.
class UniqRandom {
public:
    // Draws from 0, 1, ..., length - 1.
    explicit UniqRandom(int length);
    // Draws from `list` (a copy: the drawer never sees later changes to the caller's list).
    UniqRandom(int length, std::vector<int> list);

    // A value of the list not yet in `used`; it then counts as used. When every value has been
    // drawn the drawer starts over (one warning line) so callers always get a value of the
    // list; -1 only when the list is empty.
    int GetUniqID();
    // The same, drawing from `random` rather than the platform's generator.
    int GetUniqID(::ZoneControl::Model::RandomSource& random);
    // Every value can be drawn again.
    void Clear();

    // Values already drawn, or excluded by the caller before drawing.
    std::vector<int> used;

private:
    int length;
    std::vector<int> list;
};

}  // namespace Orvel::Core::Helps
