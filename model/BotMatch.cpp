#include "model/BotMatch.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ZoneControl::Model {
namespace {

constexpr int kSlots = Board::kMaxPlayers;

// +1 along an axis where the corner is at 0, -1 where it is at the far edge, else 0.
int Direction(int coordinate, int side) {
    if (coordinate == 0) {
        return 1;
    }
    return coordinate == side - 1 ? -1 : 0;
}

// Draws distinct values of `list` in random order, as the game's set-up does: the index into
// the values not drawn yet, in list order.
class DistinctDraw {
public:
    explicit DistinctDraw(std::vector<int> list) : list_(std::move(list)) {}

    int Next(RandomSource& random) {
        if (list_.empty()) {
            return -1;
        }
        std::vector<int> available;
        for (int value : list_) {
            if (std::find(used_.begin(), used_.end(), value) == used_.end()) {
                available.push_back(value);
            }
        }
        if (available.empty()) {
            used_.clear();  // every value drawn: start over
            available = list_;
        }
        const int value = available[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(available.size())))];
        used_.push_back(value);
        return value;
    }

private:
    std::vector<int> list_;
    std::vector<int> used_;
};

}  // namespace

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = 0;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float SeededRandom::Value() {
    // 24 bits map exactly onto a float in [0, 1] with both ends reachable.
    const std::uint64_t bits = engine_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

std::vector<int> BotMatch::DrawStart(int players, int looks, RandomSource& random) {
    std::vector<int> lookIds;
    for (int id = 0; id < looks; ++id) {
        lookIds.push_back(id);
    }
    DistinctDraw lookDraw(std::move(lookIds));
    for (int slot = 0; slot < kSlots; ++slot) {
        lookDraw.Next(random);  // the look only shows; the draw keeps the sequence in step
    }

    std::vector<int> preset;
    if (players == 2) {
        preset = random.Range(0, 2) == 0 ? std::vector<int>{0, 2} : std::vector<int>{1, 3};
    } else if (players == 3) {
        const int first = random.Range(0, 4);
        for (int k = 0; k < 3; ++k) {
            preset.push_back((first + k) % BotMatchSetup::kCorners);
        }
    } else if (players == 4) {
        preset = {0, 1, 2, 3};
    }
    DistinctDraw cornerDraw(std::move(preset));
    std::vector<int> corners;
    for (int i = 0; i < players; ++i) {
        int corner = cornerDraw.Next(random);
        if (corner < 0 || corner >= BotMatchSetup::kCorners) {
            corner = i % BotMatchSetup::kCorners;  // no preset for this count
        }
        corners.push_back(corner);
    }
    return corners;
}

Cell BotMatch::CornerCell(int corner, int width, int height) {
    switch (corner) {
        case 1:
            return {0, height - 1};
        case 2:
            return {width - 1, height - 1};
        case 3:
            return {width - 1, 0};
        default:
            return {0, 0};
    }
}

Roll BotMatch::RollDice(MatchRandom& random) {
    std::array<int, 2> faces{};
    for (int& face : faces) {
        random.Range(5, 10);  // the flicker's length and pace; a fast roll shows one face
        random.Value();
        face = random.Range(1, 7);
    }
    return {faces[0], faces[1]};
}

BotMatchOutcome BotMatch::Play(const BotMatchSetup& setup, MatchRandom& random, Record record) {
    BotMatchOutcome outcome;
    const int players = std::clamp(static_cast<int>(setup.corners.size()), 0, kSlots);
    Board& board = outcome.board;
    board = Board(setup.width, setup.height);
    const int width = board.Width();
    const int height = board.Height();
    seats_.assign(static_cast<std::size_t>(players), SeatKind::Bot);
    cycle_.Restart();
    cycle_.SeatPlayers(seats_);
    cycle_.SetStallEnding(setup.rules.clearOther ? setup.stalledRoundsToFinish : 0, width * height);
    cycle_.SetVariants(setup.rules, width * height);
    const PlacementRules placement = PlacementOf(setup.rules);
    const FillMode fill = FillModeOf(setup.rules);
    BotTable table;
    table.fill = fill;
    table.players = players;

    while (players > 0 && cycle_.Step() < setup.maxTurns) {
        const int slot = cycle_.BeginTurn();
        const TurnCycle::Turn turn = cycle_.TurnNumber();
        const auto at = static_cast<std::size_t>(slot);
        cycle_.StartRoll(turn);
        const Roll roll = RollDice(random);
        cycle_.Rolled(turn, slot, roll);

        const Cell corner = CornerCell(setup.corners[at] % BotMatchSetup::kCorners, width, height);
        const int dx = Direction(corner.x, width);
        const int dy = Direction(corner.y, height);
        // The rectangle as laid at the corner, growing into the board.
        Rect rect{dx < 0 ? corner.x - roll.x + 1 : corner.x,
                  dy < 0 ? corner.y - roll.y + 1 : corner.y, roll.x, roll.y};
        if (dx == 0 || dy == 0) {
            rect.width = rect.height = 0;  // a board too thin for a corner lays nothing
        }
        bool skipped = false;
        // A player who owns nothing lays the rectangle at the corner, whatever lies there.
        // Scores are the players' cell counts, kept after every fill.
        if (cycle_.SeatAt(slot).score > 0) {
            // The search wants the cells in laying order: rows away from the corner, each
            // row's cells away from it.
            selection_.clear();
            for (int row = 0; row < rect.height; ++row) {
                for (int column = 0; column < rect.width; ++column) {
                    selection_.push_back({corner.x + column * dx, corner.y + row * dy});
                }
            }
            const BotLevel level = at < setup.levels.size() ? setup.levels[at] : BotLevel::Easy;
            for (int p = 0; p < players; ++p) {
                table.out[static_cast<std::size_t>(p)] = cycle_.Out(p);
            }
            const std::optional<Cell> offset =
                level == BotLevel::Easy
                    ? search_.Choose(board, slot, selection_, placement, random)
                    : chooser_.Choose(level, board, slot, selection_, placement, table, random);
            if (offset) {
                rect.x += offset->x;
                rect.y += offset->y;
            } else {
                skipped = true;
            }
        }
        if (skipped) {
            ++outcome.skips[at];
            cycle_.Skip(turn);
        } else {
            const int changed = board.Fill(rect, slot, fill);
            if (fill == FillMode::KeepOther) {
                // Only free cells changed hands, all of them to the player.
                cycle_.SetScore(slot, cycle_.SeatAt(slot).score + changed);
            } else {
                cycle_.CountScores(board);
            }
            cycle_.Place(turn);
        }
        const bool ends = cycle_.CloseTurn(turn) == TurnEnd::Finished;
        if (record == Record::Turns) {
            BotTurn entry;
            entry.turn = cycle_.Step();
            entry.slot = slot;
            entry.roll = roll;
            entry.skipped = skipped;
            entry.placed = skipped ? Rect{} : rect;
            for (int p = 0; p < players; ++p) {
                entry.scores[static_cast<std::size_t>(p)] = cycle_.SeatAt(p).score;
                entry.lives[static_cast<std::size_t>(p)] = cycle_.SeatAt(p).lives;
            }
            outcome.record.push_back(entry);
        }
        if (ends) {
            outcome.finished = true;
            break;
        }
    }

    outcome.turns = cycle_.Step();
    for (int p = 0; p < players; ++p) {
        outcome.scores[static_cast<std::size_t>(p)] = cycle_.SeatAt(p).score;
        outcome.lives[static_cast<std::size_t>(p)] = cycle_.SeatAt(p).lives;
    }
    outcome.ranking = cycle_.Ranking();
    return outcome;
}

}  // namespace ZoneControl::Model
