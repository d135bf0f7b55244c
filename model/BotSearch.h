#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/Board.h"
#include "model/CpuFeatures.h"
#include "model/RandomSource.h"
#include "model/RollSides.h"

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
// legal anchor covers are walked to put them in generation order; a die's width is fixed at
// compile time for those row kernels. Other shapes are searched cell by cell. A search object
// keeps its buffers between calls, and what it prepared per row for a board, player and rules
// while the board's version stays the same; it holds no result state that outlives a call's
// returned reference.
class BotSearch {
public:
    BotSearch() : BotSearch(CpuFeatures::Detected()) {}
    explicit BotSearch(CpuFeatures cpu) : cpu_(cpu) {}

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
        return std::span<const Board::Row>(anchors_.data() + kRowsBelow,
                                           static_cast<std::size_t>(placeRows_));
    }
    // After LegalPlaces: the player's growth cells in row y (rules' cornerTouch honoured).
    Board::Row GrowthRowOf(int y) const { return growth_[static_cast<std::size_t>(y)]; }

private:
    // The public calls' bodies, run on the path cpu_ allows.
    const Cells& FindKernel(const Board& board, int player, const Cells& selection,
                            const PlacementRules& rules);
    std::optional<Cell> ChooseKernel(const Board& board, int player, const Cells& selection,
                                     const PlacementRules& rules, RandomSource& random);
    int LegalPlacesKernel(const Board& board, int player, int width, int height,
                          const PlacementRules& rules);

    // A selection that fills its bounding box: the box's lower-left cell and sides.
    struct Box {
        int minX = 0;
        int minY = 0;
        int width = 0;
        int height = 0;
    };
    // The board (by its version), player and rules the per-row buffers were last prepared for.
    struct Prepared {
        std::uint64_t version = 0;
        int width = -1;  // none yet
        int height = -1;
        int player = 0;
        PlacementRules rules;
        friend bool operator==(const Prepared&, const Prepared&) = default;
    };
    // The bounding box of the last selection looked at, and whether the selection fills it.
    struct SelectionBox {
        long long minX = 0;
        long long minY = 0;
        long long width = 0;
        long long height = 0;
        bool filled = false;
    };
    // Fills the per-row buffers and noGrowth_, unless they hold this board, player and rules.
    void PrepareRows(const Board& board, int player, const PlacementRules& rules);
    // PrepareRows, then the selection's box when it fills it (or when it can't fit the board).
    std::optional<Box> Prepare(const Board& board, int player, const Cells& selection,
                               const PlacementRules& rules);
    static SelectionBox BoxOf(const Cells& selection);

    // The legal anchors into the anchor rows; returns their number. Then the markers they
    // cover. Each runs its row kernel with a die's width fixed at compile time (see
    // RollSides.h), which unrolls its shifts along the rows.
    int Anchors(const Board& board, int width, int height);
    void Markers(int boardHeight, int width, int height);
    template <typename Width>
    int CountAnchors(int boardWidth, int boardHeight, Width width, int height);
    template <typename Width>
    void MarkCovered(int boardHeight, Width width, int height);
    // The anchors whose boxes cover one growth cell: the bits of `window` in the box's rows of
    // anchors below and at the marker; `count` of them are still legal.
    struct MarkerWindow {
        Board::Row window = 0;
        int count = 0;
    };
    MarkerWindow WindowOver(int markerX, int markerY, int width, int height);
    // After Markers: every candidate in generation order into offsets_, or only the one at
    // `index`.
    void FindBox(const Board& board, const Box& box, const Cells& selection);
    std::optional<Cell> PickBox(const Board& board, const Box& box, const Cells& selection,
                                int index);
    // After Markers: visit(x, y) for each marker in generation order, until it returns true.
    template <typename Visit>
    void WalkMarkers(int boardHeight, Visit visit);
    void FindCells(const Board& board, int player, const Cells& selection);

    // Anchor rows and the spans of their boxes start with empty rows below row 0, as many as a
    // die's box reaches below its top row, so a die's window over them needs no bounds test.
    static constexpr int kRowsBelow = kMaxRollSide - 1;
    Board::Row& AnchorRow(int y0) { return anchors_[static_cast<std::size_t>(y0 + kRowsBelow)]; }
    Board::Row& SpanRow(int y0) { return spans_[static_cast<std::size_t>(y0 + kRowsBelow)]; }

    CpuFeatures cpu_;
    bool noGrowth_ = false;
    // The last Prepare's rules joined growth cells by a corner too.
    bool corner_ = false;
    Prepared prepared_;
    // The rows PlaceRows shows.
    int placeRows_ = 0;
    Cells offsets_;
    // The last selection looked at (a roll is often asked for again) and its box.
    Cells selection_;
    SelectionBox selectionBox_;
    // Per board row: the player's cells (row y at y + 1), growth cells, forbidden cells.
    std::array<Board::Row, Board::kMaxSide + 2> own_{};
    std::array<Board::Row, Board::kMaxSide> growth_{};
    std::array<Board::Row, Board::kMaxSide> forbidden_{};
    // The first and last rows with a growth cell; the anchor rows whose boxes reach one (the
    // only ones that can hold an anchor); the first and last rows with a marker.
    int growthLow_ = 0;
    int growthHigh_ = -1;
    int anchorLow_ = 0;
    int anchorHigh_ = -1;
    int markerLow_ = 0;
    int markerHigh_ = -1;
    // Per anchor row (from kRowsBelow below row 0; empty past the anchor rows up to the board's
    // top): the legal anchors, and the columns their boxes span.
    std::array<Board::Row, kRowsBelow + Board::kMaxSide> anchors_{};
    std::array<Board::Row, kRowsBelow + Board::kMaxSide> spans_{};
    // Per board row (from one below row 0 to one above the board): the growth cells a legal box
    // covers.
    std::array<Board::Row, Board::kMaxSide + 2> markers_{};
    // Per cell of a filled selection's box: its first index in the selection.
    std::vector<int> rank_;
    // The anchors covering one growth cell, keyed by rank.
    std::vector<long long> pending_;
};

// The selection moved by `offset`.
Cells Translate(const Cells& selection, Cell offset);

}  // namespace ZoneControl::Model
