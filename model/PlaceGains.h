#pragma once

#include <span>

#include "model/Board.h"
#include "model/CpuFeatures.h"

namespace ZoneControl::Model {

// What rectangles gain, counted over row bitsets. `gainable` has one row per board row: the
// cells a placement would make the player's (free ones, and under replaceOther other players').

// The cells set in `rows` (one per board row) inside the rectangle, which must lie on them: with
// the gainable rows, what it gains.
int CountInRect(std::span<const Board::Row> gainable, const Rect& rect,
                CpuFeatures cpu = CpuFeatures::Detected());

// The most cells a width x height rectangle gains at any of `places` (bit x0 of places[y0]: the
// rectangle with its lower-left cell at (x0, y0), as BotSearch::PlaceRows gives them); 0 when
// there is none. Every place's count is found at once: per-column counts kept bit-sliced.
int BestPlaceGain(std::span<const Board::Row> gainable, std::span<const Board::Row> places,
                  int width, int height, CpuFeatures cpu = CpuFeatures::Detected());

}  // namespace ZoneControl::Model
