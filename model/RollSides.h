#pragma once

#include <type_traits>

namespace ZoneControl::Model {

// A side known at compile time. Row kernels take a roll's width as `auto`: given a FixedSide
// their shifts along the row unroll into constants, given an int they are the same code read at
// run time.
template <int N>
using FixedSide = std::integral_constant<int, N>;

// The largest side a die shows.
inline constexpr int kMaxRollSide = 6;

// f(FixedSide<side>) for a die's side (1..kMaxRollSide, which the caller makes sure of). A
// switch rather than a table of calls, so code compiled for other processor features (see
// CpuFeatures.h) can inline the six instances too.
template <typename F>
auto WithDieSide(int side, F&& f) -> decltype(f(FixedSide<1>{})) {
    static_assert(kMaxRollSide == 6, "one case per side");
    switch (side) {
        case 1:
            return f(FixedSide<1>{});
        case 2:
            return f(FixedSide<2>{});
        case 3:
            return f(FixedSide<3>{});
        case 4:
            return f(FixedSide<4>{});
        case 5:
            return f(FixedSide<5>{});
        default:
            return f(FixedSide<6>{});
    }
}

// f(side) with the side as FixedSide when it is a die's, any other side as a plain int.
template <typename F>
auto WithRollSide(int side, F&& f) -> decltype(f(1)) {
    if (side < 1 || side > kMaxRollSide) {
        return f(side);
    }
    return WithDieSide(side, f);
}

}  // namespace ZoneControl::Model
