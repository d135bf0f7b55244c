#include "model/PlacementHint.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/BoardText.h"

namespace ZoneControl::Model {
namespace {

using Testing::FromText;

// Every place tried with the board's own legality test, and the cells of the legal ones.
std::vector<Board::Row> PlainCover(const Board& board, int player, int width, int height,
                                   const PlacementRules& rules) {
    std::vector<Board::Row> rows(static_cast<std::size_t>(board.Height()), 0);
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            if (!board.IsLegal(Rect{x, y, width, height}, player, rules)) {
                continue;
            }
            for (int dy = 0; dy < height; ++dy) {
                for (int dx = 0; dx < width; ++dx) {
                    rows[static_cast<std::size_t>(y + dy)] |= Board::Row{1} << (x + dx);
                }
            }
        }
    }
    return rows;
}

TEST(PlacementHintTest, ShadesEveryCellOfEveryLegalPlace) {
    // Player 0 in the lower left, player 1 walling part of the board off.
    const Board board = FromText({
        "......",
        "..1...",
        "..1...",
        "0.1...",
    });
    // A 2 x 1 under checkOther: the place right of the territory runs into the wall.
    const Cells cells = CoverableCells(board, 0, 2, 1, PlacementRules{false, true});
    EXPECT_EQ(cells, (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // Too tall for the board: no place, nothing shaded.
    EXPECT_TRUE(CoverableCells(board, 0, 1, 5, PlacementRules{}).empty());
    EXPECT_FALSE(AnyPlace(board, 0, 1, 5, PlacementRules{}));
    // A player who owns nothing has no growth cell, so no place.
    EXPECT_FALSE(AnyPlace(board, 2, 1, 1, PlacementRules{}));
}

// Only free cells are shaded as a gain; the player's own cells and the others' in reach are
// kept apart, so the board still shows whose they are.
TEST(PlacementHintTest, SplitsCoveredCellsIntoGainAndReach) {
    const Board board = FromText({
        "...",
        ".1.",
        "00.",
    });
    const Cells covered{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    const HintCells split = SplitByGain(board, covered);
    EXPECT_EQ(split.gain, (Cells{{2, 0}, {0, 1}}));
    EXPECT_EQ(split.reach, (Cells{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(SplitByGain(board, {}), HintCells{});
}

TEST(PlacementHintTest, AgreesWithTheLegalityTestOnRandomBoards) {
    std::mt19937 rng(20261226);
    int shaded = 0;
    for (int round = 0; round < 300; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 40)(rng);
        const int height = std::uniform_int_distribution<int>(1, 30)(rng);
        Board board(width, height);
        std::uniform_int_distribution<int> die(1, 6);
        for (int i = 0; i < 30; ++i) {
            board.Fill({std::uniform_int_distribution<int>(0, width - 1)(rng),
                        std::uniform_int_distribution<int>(0, height - 1)(rng), die(rng), die(rng)},
                       i % 3, FillMode::KeepOther);
        }
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        const int w = die(rng);
        const int h = die(rng);
        const std::vector<Board::Row> expected = PlainCover(board, round % 3, w, h, rules);
        ASSERT_EQ(CoverableRows(board, round % 3, w, h, rules), expected) << "round " << round;
        bool any = false;
        for (Board::Row row : expected) {
            any = any || row != 0;
        }
        EXPECT_EQ(AnyPlace(board, round % 3, w, h, rules), any) << "round " << round;
        shaded += any ? 1 : 0;
    }
    EXPECT_GT(shaded, 150);
}

}  // namespace
}  // namespace ZoneControl::Model
