#pragma once

#include <vector>

#include "model/Board.h"

namespace ZoneControl::Model {

// Where a rolled width x height rectangle could go: every cell it covers at some legal place
// of the player's (the bot search's places, so a hint never shows a place the rules refuse).
// Cheap enough for every roll: one pass of row bitsets over the board. A player who owns
// nothing has no growth cell and so no place here: his first rectangle goes to his corner.

// One row per board row, y from 0, bit x the cell (x, y); all empty when there is no place.
std::vector<Board::Row> CoverableRows(const Board& board, int player, int width, int height,
                                      const PlacementRules& rules);
// The same cells in row order: y up from 0, x right within a row.
Cells CoverableCells(const Board& board, int player, int width, int height,
                     const PlacementRules& rules);
// Covered cells split by what the roll does to them: the free ones it can gain (shaded) and
// the taken ones it only reaches (marked so their owner's colour still shows).
struct HintCells {
    Cells gain;
    Cells reach;
    bool operator==(const HintCells&) const = default;
};
HintCells SplitByGain(const Board& board, const Cells& covered);
// Whether the rectangle has a legal place at all.
bool AnyPlace(const Board& board, int player, int width, int height, const PlacementRules& rules);

}  // namespace ZoneControl::Model
