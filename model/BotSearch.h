#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "model/Board.h"
#include "model/RandomSource.h"

namespace ZoneControl::Model {

// The bot's placement search for a rolled rectangle on a Board. The candidates are the
// translations of `selection` (the rectangle's cells in laying order) that put one of its
// cells on one of the player's growth cells (corner ones too under cornerTouch), stay on the
// board and cover no cell the rules forbid, each once, in generation order: growth cells in
// GrowthCells order, and for each the selection's cells in their order. One of them is drawn
// uniformly.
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

    // The same answer and the same single draw as Find followed by DrawIndex. A rectangle's
    // candidates are counted before the walk, so the walk stops at the drawn one.
    std::optional<Cell> Choose(const Board& board, int player, const Cells& selection,
                               const PlacementRules& rules, RandomSource& random);

    // Every legal place of a width x height rectangle, found as Choose finds a roll's: bit x0
    // of PlaceRows()[y0] is the rectangle with its lower-left cell at (x0, y0). Returns their
    // count; 0 (and no rows) when there is none.
    int LegalPlaces(const Board& board, int player, int width, int height,
                    const PlacementRules& rules);
    // After LegalPlaces: one row per possible lower row of the rectangle.
    std::span<const Board::Row> PlaceRows() const {
        return std::span<const Board::Row>(anchors_.data(), static_cast<std::size_t>(placeRows_));
    }
    // After LegalPlaces: the player's growth cells in row y (rules' cornerTouch honoured).
    Board::Row GrowthRowOf(int y) const { return growth_[static_cast<std::size_t>(y)]; }

private:
    // A selection that fills its bounding box: the box's lower-left cell and sides.
    struct Box {
        int minX = 0;
        int minY = 0;
        int width = 0;
        int height = 0;
    };
    // Fills the per-row buffers and noGrowth_.
    void PrepareRows(const Board& board, int player, const PlacementRules& rules);
    // PrepareRows, then the selection's box when it fills it.
    std::optional<Box> Prepare(const Board& board, int player, const Cells& selection,
                               const PlacementRules& rules);
    // The legal anchors and the markers they cover; returns the number of anchors.
    int Anchors(const Board& board, const Box& box);
    void FindBox(const Board& board, const Box& box);
    // After Anchors: the offset of candidate `index` in generation order.
    std::optional<Cell> PickBox(const Board& board, const Box& box, int index);
    void FindCells(const Board& board, int player, const Cells& selection);
    // The anchors whose boxes cover one growth cell: in anchor rows y0Low..y0High, the bits
    // of `window`; `count` of them are still legal.
    struct MarkerWindow {
        Board::Row window = 0;
        int y0Low = 0;
        int y0High = -1;
        int count = 0;
    };
    MarkerWindow WindowOver(int markerX, int markerY, const Box& box, int anchorRows) const;
    // Row y's cells that neighbour a marker (by a corner too under cornerTouch): the owner
    // cells whose walk may take one.
    Board::Row MarkerNeighbours(int y, int boardHeight) const;

    bool noGrowth_ = false;
    // The last Prepare's rules joined growth cells by a corner too.
    bool corner_ = false;
    // The rows PlaceRows shows.
    int placeRows_ = 0;
    Cells offsets_;
    // Per board row: the player's cells (row y at y + 1), growth cells, forbidden cells; per
    // anchor row: legal anchors, and whether a box anchored there is clear of forbidden cells
    // and meets a growth cell.
    std::array<Board::Row, Board::kMaxSide + 2> own_{};
    std::array<Board::Row, Board::kMaxSide> growth_{};
    std::array<Board::Row, Board::kMaxSide> forbidden_{};
    std::array<Board::Row, Board::kMaxSide> anchors_{};
    std::array<Board::Row, Board::kMaxSide> clear_{};
    std::array<Board::Row, Board::kMaxSide> touched_{};
    // Per board row: the growth cells a legal box covers, not yet walked.
    std::array<Board::Row, Board::kMaxSide> markers_{};
    // Per cell of a filled selection's box: its first index in the selection.
    std::vector<int> rank_;
    // The box's cells in their first order in the selection.
    Cells laying_;
    // The anchors covering one growth cell, keyed by rank.
    std::vector<long long> pending_;
};

// The selection moved by `offset`.
Cells Translate(const Cells& selection, Cell offset);

}  // namespace ZoneControl::Model
