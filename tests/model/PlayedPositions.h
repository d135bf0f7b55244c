#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/Board.h"
#include "model/BotChooser.h"
#include "model/BotMatch.h"
#include "model/MatchRules.h"

namespace ZoneControl::Model::Testing {

// A bot's turn as a played match met it: the board before the turn, who moves, the roll's
// cells in laying order (rows away from the player's corner, each row's cells away from it).
struct PlayedPosition {
    Board board;
    int player = 0;
    Cells selection;
    PlacementRules rules;
    BotTable table;
    int turn = 0;
};

// Plays a bots-only match from `seed` and replays its record on one board, changed in place:
// `visit(board, position)` before every turn in which the player already owned a cell (so the
// bot chose a place); position.board is left empty. Matches under lastStanding are not
// replayed: who is out is not in the record.
template <typename Visit>
void ReplayMatch(const BotMatchSetup& setup, std::uint64_t seed, Visit visit) {
    if (setup.rules.lastStanding) {
        return;
    }
    BotMatch match;
    SeededRandom random(seed);
    const BotMatchOutcome outcome = match.Play(setup, random, BotMatch::Record::Turns);
    const FillMode fill = FillModeOf(setup.rules);
    Board board(setup.width, setup.height);
    for (const BotTurn& turn : outcome.record) {
        const int slot = turn.slot;
        if (board.Count(slot) > 0) {
            const Cell corner = BotMatch::CornerCell(setup.corners[static_cast<std::size_t>(slot)],
                                                     board.Width(), board.Height());
            const int dx = corner.x == 0 ? 1 : -1;
            const int dy = corner.y == 0 ? 1 : -1;
            PlayedPosition position;
            position.player = slot;
            position.rules = PlacementOf(setup.rules);
            position.table.fill = fill;
            position.table.players = static_cast<int>(setup.corners.size());
            position.turn = turn.turn;
            for (int row = 0; row < turn.roll.y; ++row) {
                for (int column = 0; column < turn.roll.x; ++column) {
                    position.selection.push_back({corner.x + column * dx, corner.y + row * dy});
                }
            }
            visit(static_cast<const Board&>(board), position);
        }
        if (!turn.skipped) {
            board.Fill(turn.placed, slot, fill);
        }
    }
}

// The same turns, each with its own copy of the board.
inline std::vector<PlayedPosition> PlayedPositions(const BotMatchSetup& setup, std::uint64_t seed) {
    std::vector<PlayedPosition> positions;
    ReplayMatch(setup, seed, [&](const Board& board, PlayedPosition position) {
        position.board = board;
        positions.push_back(std::move(position));
    });
    return positions;
}

// The share of the board's cells owned, 0..1.
inline double OwnedShare(const Board& board) {
    const int cells = board.Width() * board.Height();
    return cells == 0 ? 0.0 : 1.0 - static_cast<double>(board.CountFree()) / cells;
}

// Matches of every kind a bot meets: two to four players, every fill mode, the placement
// rules, corner joins, a small board; Hard and Normal bots, so the positions are theirs.
struct PlayedMatch {
    std::string name;
    BotMatchSetup setup;
    std::uint64_t seed = 0;
};

inline std::vector<PlayedMatch> PlayedMatches() {
    std::vector<PlayedMatch> matches;
    auto add = [&](std::string name, std::uint64_t seed, auto change) {
        PlayedMatch match{std::move(name), {}, seed};
        change(match.setup);
        matches.push_back(std::move(match));
    };
    add("FourHard", 1, [](BotMatchSetup& s) { s.levels.assign(4, BotLevel::Hard); });
    add("TwoHardCheckOther", 2, [](BotMatchSetup& s) {
        s.corners = {0, 2};
        s.rules.checkOther = true;
        s.levels.assign(2, BotLevel::Hard);
    });
    add("ThreeReplaceOther", 3, [](BotMatchSetup& s) {
        s.width = s.height = 20;
        s.corners = {1, 2, 3};
        s.rules.replaceOther = true;
        s.levels = {BotLevel::Hard, BotLevel::Normal, BotLevel::Hard};
    });
    add("FourCornerTouchClearOther", 4, [](BotMatchSetup& s) {
        s.rules.cornerTouch = true;
        s.rules.clearOther = true;
        s.levels.assign(4, BotLevel::Hard);
    });
    add("FourMixedBothChecks", 5, [](BotMatchSetup& s) {
        s.rules.checkOther = s.rules.checkTheir = true;
        s.levels = {BotLevel::Hard, BotLevel::Easy, BotLevel::Normal, BotLevel::Hard};
    });
    add("TwoNormalCheckTheirTall", 6, [](BotMatchSetup& s) {
        s.width = 17;
        s.height = 29;
        s.corners = {1, 3};
        s.rules.checkTheir = true;
        s.levels.assign(2, BotLevel::Normal);
    });
    return matches;
}

}  // namespace ZoneControl::Model::Testing
