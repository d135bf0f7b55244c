#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/Board.h"
#include "model/RandomSource.h"

namespace ZoneControl::Model {

// The bot's placement search for a rolled rectangle on a Board. The candidates are the
// translations of `selection` (the rectangle's cells in laying order) that put one of its
// cells on one of the player's growth cells, stay on the board and cover no cell the rules
// forbid, each once, in generation order: growth cells in GrowthCells order, and for each the
// selection's cells in their order. One of them is drawn uniformly.
//
// A selection that fills its bounding box (every roll does) is searched over row bitsets:
// the legal anchors are found for the whole board at once, and only growth cells that some
// legal anchor covers are walked to put them in generation order. Other shapes are searched
// cell by cell. A search object keeps its buffers between calls; it holds no result state
// that outlives a call's returned reference.
class BotSearch {
public:
    // The legal offsets (the amount each selection cell moves), in generation order.
    const Cells& Find(const Board& board, int player, const Cells& selection,
                      const PlacementRules& rules);
    // Whether the last Find met a player without a single growth cell.
    bool NoGrowthCells() const { return noGrowth_; }

    // Index drawn with random.Range(0, count), or none when there is no candidate (and no
    // draw is made).
    static std::optional<int> DrawIndex(int count, RandomSource& random);

    // Find, then draw; the chosen offset.
    std::optional<Cell> Choose(const Board& board, int player, const Cells& selection,
                               const PlacementRules& rules, RandomSource& random);

private:
    void FindBox(const Board& board, const Cells& selection, int minX, int minY, int width,
                 int height);
    void FindCells(const Board& board, int player, const Cells& selection);

    bool noGrowth_ = false;
    Cells offsets_;
    // Per board row: the player's cells, all owned cells, growth cells, forbidden cells; per
    // anchor row: legal anchors and the cells their boxes cover.
    std::array<Board::Row, Board::kMaxSide> own_{};
    std::array<Board::Row, Board::kMaxSide> occupied_{};
    std::array<Board::Row, Board::kMaxSide> growth_{};
    std::array<Board::Row, Board::kMaxSide> forbidden_{};
    std::array<Board::Row, Board::kMaxSide> anchors_{};
    std::array<Board::Row, Board::kMaxSide> spans_{};
    std::vector<long long> order_;
    std::vector<char> covered_;
};

// The selection `offset` moved by `offset`.
Cells Translate(const Cells& selection, Cell offset);

}  // namespace ZoneControl::Model
