#include "model/PlaceGains.h"

#include <algorithm>
#include <array>
#include <bit>

#include "model/RollSides.h"

namespace ZoneControl::Model {
namespace {

using Row = Board::Row;

Row Ones(int count) {
    return count <= 0 ? 0 : count >= 64 ? ~Row{0} : (Row{1} << count) - 1;
}

// The bits a count up to `largest` takes.
constexpr int PlanesFor(int largest) {
    return std::bit_width(static_cast<unsigned>(largest));
}

// Counts per column, bit-sliced: bit x of plane j is bit j of column x's count, so each word
// operation works on 64 columns at once. Planes must hold every count kept. The loops over the
// planes are unrolled, so the planes stay in registers.
template <int Planes>
struct ColumnCounts {
    std::array<Row, Planes> plane{};

    // +1 in the columns set in `bits`: a carry rippled up the planes.
    void Add(Row bits) {
#pragma GCC unroll 16
        for (Row& digit : plane) {
            const Row carry = digit & bits;
            digit ^= bits;
            bits = carry;
        }
    }
    // -1 in the columns set in `bits`, each holding at least 1: a borrow rippled up.
    void Subtract(Row bits) {
#pragma GCC unroll 16
        for (Row& digit : plane) {
            const Row borrow = ~digit & bits;
            digit ^= bits;
            bits = borrow;
        }
    }
    // Column by column sums: a ripple-carry adder on every column at once.
    void Add(const ColumnCounts& other) {
        Row carry = 0;
#pragma GCC unroll 16
        for (int j = 0; j < Planes; ++j) {
            const Row a = plane[static_cast<std::size_t>(j)];
            const Row b = other.plane[static_cast<std::size_t>(j)];
            plane[static_cast<std::size_t>(j)] = a ^ b ^ carry;
            carry = (a & b) | (carry & (a ^ b));
        }
    }
    // Column x gets column x + by's count.
    ColumnCounts Shifted(int by) const {
        ColumnCounts moved;
#pragma GCC unroll 16
        for (int j = 0; j < Planes; ++j) {
            moved.plane[static_cast<std::size_t>(j)] = plane[static_cast<std::size_t>(j)] >> by;
        }
        return moved;
    }
    template <int Wider>
    ColumnCounts<Wider> Widened() const {
        static_assert(Wider >= Planes);
        ColumnCounts<Wider> wide;
        std::copy(plane.begin(), plane.end(), wide.plane.begin());
        return wide;
    }
    // The largest count among the columns set in `among` (one at least): from the top plane
    // down, the columns having the bit are kept whenever some have it.
    int Largest(Row among) const {
        int value = 0;
#pragma GCC unroll 16
        for (int j = Planes - 1; j >= 0; --j) {
            const Row with = among & plane[static_cast<std::size_t>(j)];
            const bool some = with != 0;
            among = some ? with : among;
            value |= static_cast<int>(some) << j;
        }
        return value;
    }
};

// Column x gets the sum of columns x .. x + width - 1: windows of 1, 2, 4, ... columns, each
// two of the last side by side, and those the width's binary digits ask for joined in a row.
template <int Planes, typename Width>
ColumnCounts<Planes> WindowSum(const ColumnCounts<Planes>& columns, Width width) {
    ColumnCounts<Planes> power = columns;
    ColumnCounts<Planes> total;
    int covered = 0;
    const int steps = std::bit_width(static_cast<unsigned>(width));
#pragma GCC unroll 8
    for (int k = 0; k < steps; ++k) {
        const int length = 1 << k;
        if ((width & length) != 0) {
            total.Add(power.Shifted(covered));
            covered += length;
        }
        if (k + 1 < steps) {
            power.Add(power.Shifted(length));
        }
    }
    return total;
}

// A die's width fixed at compile time, the height any up to a die's.
template <typename Width>
int BestGainOf(std::span<const Row> gainable, std::span<const Row> places, Width width,
               int height) {
    constexpr int kColumnPlanes = PlanesFor(kMaxRollSide);
    constexpr int kSumPlanes = PlanesFor(Width::value * kMaxRollSide);
    // The gainable cells per column over the rectangle's rows, slid up a row at a time.
    ColumnCounts<kColumnPlanes> columns;
    for (int dy = 0; dy + 1 < height; ++dy) {
        columns.Add(gainable[static_cast<std::size_t>(dy)]);
    }
    int best = 0;
    const int whole = width * height;  // no place gains more: the search can stop there
    for (std::size_t y0 = 0; y0 < places.size() && best < whole; ++y0) {
        columns.Add(gainable[y0 + static_cast<std::size_t>(height) - 1]);
        if (places[y0] != 0) {
            const ColumnCounts<kSumPlanes> sums =
                WindowSum(columns.template Widened<kSumPlanes>(), width);
            best = std::max(best, sums.Largest(places[y0]));
        }
        columns.Subtract(gainable[y0]);
    }
    return best;
}

int CountIn(std::span<const Row> gainable, const Rect& rect) {
    const Row span = Ones(rect.width) << rect.x;
    int gain = 0;
    if (rect.width * rect.height <= 64) {
        // The rectangle's rows side by side in one word, so one count covers them all.
        Row packed = 0;
        int shift = 0;
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            packed |= (gainable[static_cast<std::size_t>(y)] & span) >> rect.x << shift;
            shift += rect.width;
        }
        return Board::CountBits(packed);
    }
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        gain += Board::CountBits(gainable[static_cast<std::size_t>(y)] & span);
    }
    return gain;
}

int BestGain(std::span<const Row> gainable, std::span<const Row> places, int width, int height) {
    if (places.empty() || width <= 0 || height <= 0 ||
        gainable.size() < places.size() + static_cast<std::size_t>(height) - 1) {
        return 0;
    }
    if (width <= kMaxRollSide && height <= kMaxRollSide) {
        return WithDieSide(width, [&](auto w) { return BestGainOf(gainable, places, w, height); });
    }
    // A rectangle larger than a die's has few places: each is counted on its own.
    int best = 0;
    for (std::size_t y0 = 0; y0 < places.size(); ++y0) {
        for (Row bits = places[y0]; bits != 0; bits &= bits - 1) {
            const Rect rect{std::countr_zero(bits), static_cast<int>(y0), width, height};
            best = std::max(best, CountIn(gainable, rect));
        }
    }
    return best;
}

}  // namespace

int CountInRect(std::span<const Row> gainable, const Rect& rect, CpuFeatures cpu) {
    return RunFor(cpu, [&] { return CountIn(gainable, rect); });
}

int BestPlaceGain(std::span<const Row> gainable, std::span<const Row> places, int width, int height,
                  CpuFeatures cpu) {
    return RunFor(cpu, [&] { return BestGain(gainable, places, width, height); });
}

}  // namespace ZoneControl::Model
