/*
 * Turns the legal places BotSearch finds for a rectangle into the cells it could cover, first as
 * row bitsets, then as a list that can be parted into free and owned cells. Each search is local
 * to its call, so nothing carries over.
 */
#include "model/PlacementHint.h"

#include <bit>

#include "model/BotSearch.h"

namespace ZoneControl::Model {

std::vector<Board::Row> CoverableRows(const Board& board, int player, int width, int height,
                                      const PlacementRules& rules) {
    std::vector<Board::Row> rows(static_cast<std::size_t>(board.Height()), 0);
    BotSearch search;
    if (search.LegalPlaces(board, player, width, height, rules) == 0) {
        return rows;
    }
    const std::span<const Board::Row> places = search.PlaceRows();
    for (std::size_t y0 = 0; y0 < places.size(); ++y0) {
        // A place's lower-left bit spread over the rectangle's width, on each of its rows.
        Board::Row covered = places[y0];
        // Width 3 with a place at x0 = 2: 0b100 becomes 0b11100, columns 2 to 4.
        for (int step = 1; step < width; ++step) {
            covered |= places[y0] << step;
        }
        // Needs places.size() + height - 1 within the board's height: rows are indexed even where
        // `covered` is 0.
        for (int dy = 0; dy < height; ++dy) {
            rows[y0 + static_cast<std::size_t>(dy)] |= covered;
        }
    }
    return rows;
}

Cells CoverableCells(const Board& board, int player, int width, int height,
                     const PlacementRules& rules) {
    Cells cells;
    const std::vector<Board::Row> rows = CoverableRows(board, player, width, height, rules);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // Clearing the lowest set bit each time lists a row's cells by rising x.
        for (Board::Row row = rows[y]; row != 0; row &= row - 1) {
            cells.push_back(Cell{std::countr_zero(row), static_cast<int>(y)});
        }
    }
    return cells;
}

// Owned cells go to `reach` whoever holds them, even if the rules let a placement take them.
HintCells SplitByGain(const Board& board, const Cells& covered) {
    HintCells split;
    for (const Cell& cell : covered) {
        (board.Owner(cell) == Board::kNone ? split.gain : split.reach).push_back(cell);
    }
    return split;
}

bool AnyPlace(const Board& board, int player, int width, int height, const PlacementRules& rules) {
    BotSearch search;
    return search.LegalPlaces(board, player, width, height, rules) > 0;
}

}  // namespace ZoneControl::Model
