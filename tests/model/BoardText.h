/*
 * Turns drawings into boards and back for the tests, so that setups and results read as pictures;
 * both directions flip the rows, because y = 0 is the bottom one.
 */
#pragma once

#include <string>
#include <vector>

#include "model/Board.h"

namespace ZoneControl::Model::Testing {

// A board drawn as text, top row first as it looks on screen: '.' free, '0'..'3' a player.
inline Board FromText(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so no later row may be shorter. An empty list gives a 0 x 0
    // board.
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    Board board(width, height);
    for (int i = 0; i < height; ++i) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)];
            if (c != '.') {
                // With three rows, i = 0 lands on y = 2.
                board.SetOwner(Cell{x, height - 1 - i}, c - '0');
            }
        }
    }
    return board;
}

inline std::vector<std::string> ToText(const Board& board) {
    std::vector<std::string> rows;
    for (int y = board.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < board.Width(); ++x) {
            const int owner = board.Owner(Cell{x, y});
            row += owner == Board::kNone ? '.' : static_cast<char>('0' + owner);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace ZoneControl::Model::Testing
