#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace ZoneControl::Model {

// A side known at compile time. Row kernels take a roll's width as `auto`: given a FixedSide
// their shifts along the row unroll into constants, given an int they are the same code read at
// run time.
template <int N>
using FixedSide = std::integral_constant<int, N>;

// The largest side a die shows.
inline constexpr int kMaxRollSide = 6;

// f(FixedSide<side>) for a die's side (1..kMaxRollSide, which the caller makes sure of), picked by
// one indexed call among the six instances.
template <typename F>
auto WithDieSide(int side, F&& f) -> decltype(f(FixedSide<1>{})) {
    using Result = decltype(f(FixedSide<1>{}));
    // One function per side, each calling f with that side fixed.
    constexpr auto table = []<int... I>(std::integer_sequence<int, I...>) {
        return std::array<Result (*)(F&), sizeof...(I)>{
            [](F& g) -> Result { return g(FixedSide<I + 1>{}); }...};
    };
    static constexpr auto kCalls = table(std::make_integer_sequence<int, kMaxRollSide>{});
    return kCalls[static_cast<std::size_t>(side - 1)](f);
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
