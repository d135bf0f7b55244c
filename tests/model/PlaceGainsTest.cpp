#include "model/PlaceGains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

namespace ZoneControl::Model {
namespace {

using Row = Board::Row;

// A rectangle's gain counted cell by cell.
int CellByCell(const std::vector<Row>& gainable, const Rect& rect) {
    int gain = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            gain += static_cast<int>(gainable[static_cast<std::size_t>(y)] >> x & 1);
        }
    }
    return gain;
}

// Random rows with a share of `density` / 8 of their cells set (bits past the width clear).
std::vector<Row> RandomRows(std::mt19937_64& rng, int rows, int width, int density) {
    std::vector<Row> out(static_cast<std::size_t>(rows));
    for (Row& row : out) {
        for (int x = 0; x < width; ++x) {
            row |= static_cast<Row>(rng() % 8 < static_cast<unsigned>(density)) << x;
        }
    }
    return out;
}

// The most any place gains, and what each rectangle gains, against counting cell by cell: the
// dice's sizes (their kernels are fixed at compile time) and larger ones (read at run time),
// on boards up to a whole word wide, from nearly empty to nearly full rows.
TEST(PlaceGainsTest, CountsAsCellByCell) {
    std::mt19937_64 rng(20270105);
    std::uniform_int_distribution<int> side(1, Board::kMaxSide);
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const int boardWidth = round % 3 == 0 ? Board::kMaxSide : side(rng);
        const int boardHeight = side(rng);
        const int largest = round % 4 == 0 ? 12 : 6;
        const int width = std::min(1 + static_cast<int>(rng() % largest), boardWidth);
        const int height = std::min(1 + static_cast<int>(rng() % largest), boardHeight);
        const std::vector<Row> gainable =
            RandomRows(rng, boardHeight, boardWidth, static_cast<int>(rng() % 9));
        std::vector<Row> places = RandomRows(rng, boardHeight - height + 1, boardWidth - width + 1,
                                             static_cast<int>(1 + rng() % 8));
        if (round % 5 == 0) {
            std::fill(places.begin(), places.end(), Row{0});  // no place at all
        }
        int best = 0;
        for (std::size_t y0 = 0; y0 < places.size(); ++y0) {
            for (Row bits = places[y0]; bits != 0; bits &= bits - 1) {
                const Rect rect{std::countr_zero(bits), static_cast<int>(y0), width, height};
                const int gain = CellByCell(gainable, rect);
                ASSERT_EQ(CountInRect(gainable, rect), gain)
                    << "round " << round << " " << width << "x" << height;
                best = std::max(best, gain);
                ++compared;
            }
        }
        ASSERT_EQ(BestPlaceGain(gainable, places, width, height), best)
            << "round " << round << " " << width << "x" << height << " on " << boardWidth << "x"
            << boardHeight;
    }
    EXPECT_GT(compared, 100000);
    // Rows the rectangle can't stand on give nothing, rather than reading past them.
    EXPECT_EQ(BestPlaceGain(std::vector<Row>(3, ~Row{0}), std::vector<Row>(3, 1), 2, 2), 0);
    EXPECT_EQ(BestPlaceGain({}, {}, 1, 1), 0);
}

}  // namespace
}  // namespace ZoneControl::Model
