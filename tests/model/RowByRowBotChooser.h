#pragma once

// The bot levels before Hard counted every place's gain at once: each place scored row by row,
// over the generic search. Kept to show that the faster levels choose the same, and to time
// them beside.

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <vector>

#include "GenericBotSearch.h"
#include "model/Board.h"
#include "model/BotChooser.h"
#include "model/BotLevel.h"
#include "model/RandomSource.h"

namespace ZoneControl::Model::Testing {

// A bot's choice of place for a rolled rectangle, by level. Every level makes exactly one draw
// when there is a place and none when there is not, so the draws after a turn stay in step
// whatever the level:
// - Easy: BotSearch::Choose, the uniform draw among all places.
// - Normal: the places that gain most cells (cells that become the player's), one drawn
//   uniformly among them in generation order.
// - Hard: looks one turn ahead. Each place is scored by its gain and, where other players'
//   cells stay theirs, the growth cells it opens for the player and takes from the others (more
//   from whoever is level or ahead, and from the next player); the best few are then laid on a
//   copy and scored again by what each other player could gain next with a likely roll (less is
//   better, more so for a leader), whether he would have a place at all, and what the player
//   himself could gain next. One draw among the best.
// A selection that is not a filled rectangle is searched as Easy at every level.
class RowByRowBotChooser {
public:
    std::optional<Cell> Choose(BotLevel level, const Board& board, int player,
                               const Cells& selection, const PlacementRules& rules,
                               const BotTable& table, RandomSource& random);
    // Whether the last Choose met a player without a single growth cell.
    bool NoGrowthCells() const { return search_.NoGrowthCells(); }

private:
    struct Candidate {
        Cell offset;
        Rect rect;
        double value = 0;
    };
    // The candidates' rectangles and gains; false when the selection is not a rectangle.
    bool Gather(const Board& board, int player, const Cells& selection, const PlacementRules& rules,
                FillMode fill);
    void ScoreHard(const Board& board, int player, const PlacementRules& rules,
                   const BotTable& table);
    std::optional<Cell> DrawBest(RandomSource& random);

    GenericBotSearch search_;
    GenericBotSearch look_;
    std::vector<Candidate> candidates_;
    std::vector<int> order_;
    std::vector<int> best_;
    Board after_;
};

namespace RowByRowParts {

// Row and Ones are the generic search's.
using namespace GenericBotSearchParts;

// The cells of row y a placement of the player would make his.
inline Row GainableRow(const Board& board, int player, int y, FillMode fill) {
    Row row = board.FreeRow(y);
    if (fill == FillMode::ReplaceOther) {
        row |= board.OccupiedRow(y) & ~board.PlayerRow(player, y);
    }
    return row;
}

inline int Gain(const Board& board, int player, const Rect& rect, FillMode fill) {
    const Row span = Ones(rect.width) << rect.x;
    int gain = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        gain += Board::CountBits(GainableRow(board, player, y, fill) & span);
    }
    return gain;
}

// Hard's weights, found by playing it against Normal on 30 x 30 boards. The growth terms only
// help while other players' cells stay theirs: where a placement takes or clears them, growth
// next to another player is no wall and the terms cost wins.
inline constexpr double kOwnGrowth = 0.1;     // per growth cell the placement opens for the player
inline constexpr double kOtherGrowth = 0.1;   // per growth cell it takes from another player
inline constexpr double kLeaderGrowth = 0.3;  // extra for a player level with him or ahead
inline constexpr double kNextGrowth = 0.15;   // extra for the very next player
inline constexpr int kLookAgain = 6;          // the best places by those looked at again
inline constexpr double kNoRoom = 6.0;        // per other player left without a place for a roll
inline constexpr double kOtherReply = 0.3;    // per cell another could gain next with a likely roll
inline constexpr double kLeaderReply = 0.3;   // extra for a player level with him or ahead
inline constexpr double kOwnNext = 0.3;       // per cell the player could gain next with one

// Rolls a player is likely to get: the middle of the dice, both ways round.
struct Size {
    int width;
    int height;
};
inline constexpr std::array<Size, 3> kLikelyRolls{{{3, 4}, {4, 3}, {4, 4}}};

// The most cells the player could gain with a width x height rectangle; how many places it has
// in `places`.
inline int BestGain(GenericBotSearch& search, const Board& board, int player, Size size,
                    const PlacementRules& rules, FillMode fill, int& places) {
    places = search.LegalPlaces(board, player, size.width, size.height, rules);
    if (places == 0) {
        return 0;
    }
    std::array<Row, Board::kMaxSide> gainable{};
    for (int y = 0; y < board.Height(); ++y) {
        gainable[static_cast<std::size_t>(y)] = GainableRow(board, player, y, fill);
    }
    const Row span = Ones(size.width);
    int best = 0;
    const std::span<const Row> rows = search.PlaceRows();
    for (std::size_t y0 = 0; y0 < rows.size(); ++y0) {
        for (Row bits = rows[y0]; bits != 0; bits &= bits - 1) {
            const int x0 = std::countr_zero(bits);
            int gain = 0;
            for (int dy = 0; dy < size.height; ++dy) {
                gain += Board::CountBits(gainable[y0 + static_cast<std::size_t>(dy)] >> x0 & span);
            }
            best = std::max(best, gain);
        }
    }
    return best;
}

}  // namespace RowByRowParts

using namespace RowByRowParts;

inline std::optional<Cell> RowByRowBotChooser::Choose(BotLevel level, const Board& board,
                                                      int player, const Cells& selection,
                                                      const PlacementRules& rules,
                                                      const BotTable& table, RandomSource& random) {
    if (level == BotLevel::Easy || !Gather(board, player, selection, rules, table.fill)) {
        return search_.Choose(board, player, selection, rules, random);
    }
    if (level == BotLevel::Hard && candidates_.size() > 1) {
        ScoreHard(board, player, rules, table);
    }
    return DrawBest(random);
}

inline bool RowByRowBotChooser::Gather(const Board& board, int player, const Cells& selection,
                                       const PlacementRules& rules, FillMode fill) {
    candidates_.clear();
    if (selection.empty()) {
        return false;
    }
    int minX = selection[0].x;
    int maxX = minX;
    int minY = selection[0].y;
    int maxY = minY;
    for (Cell cell : selection) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
    }
    const long long width = static_cast<long long>(maxX) - minX + 1;
    const long long height = static_cast<long long>(maxY) - minY + 1;
    if (width > Board::kMaxSide || height > Board::kMaxSide ||
        static_cast<long long>(selection.size()) != width * height) {
        return false;  // not a rectangle (or one given with repeats): the uniform search
    }
    for (Cell offset : search_.Find(board, player, selection, rules)) {
        const Rect rect{minX + offset.x, minY + offset.y, static_cast<int>(width),
                        static_cast<int>(height)};
        candidates_.push_back(
            Candidate{offset, rect, static_cast<double>(Gain(board, player, rect, fill))});
    }
    return true;
}

inline void RowByRowBotChooser::ScoreHard(const Board& board, int player,
                                          const PlacementRules& rules, const BotTable& table) {
    const int players = std::clamp(table.players, 1, Board::kMaxPlayers);
    const int height = board.Height();
    const int own = board.Count(player);
    // Who counts, and how much: the others still in, more for those level or ahead.
    std::array<bool, Board::kMaxPlayers> ahead{};
    std::array<double, Board::kMaxPlayers> growthWeight{};
    for (int step = 1; step < players; ++step) {
        const int p = (player + step) % players;
        const auto at = static_cast<std::size_t>(p);
        if (table.out[at]) {
            continue;
        }
        ahead[at] = board.Count(p) >= own;
        growthWeight[at] =
            kOtherGrowth + (ahead[at] ? kLeaderGrowth : 0.0) + (step == 1 ? kNextGrowth : 0.0);
    }

    if (table.fill == FillMode::KeepOther) {
        // Growth before and after each placement, over the rows it can change, on a copy of
        // the rows laid and put back per candidate.
        std::array<std::array<Row, Board::kMaxSide + 2>, Board::kMaxPlayers> rows{};
        for (int p = 0; p < Board::kMaxPlayers; ++p) {
            for (int y = 0; y < height; ++y) {
                rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(y) + 1] =
                    board.PlayerRow(p, y);
            }
        }
        std::array<Row, Board::kMaxSide + 2> occupied{};
        for (int y = 0; y < height; ++y) {
            occupied[static_cast<std::size_t>(y) + 1] = board.OccupiedRow(y);
        }
        const Row mask = board.RowMask();
        auto growth = [&](int p, int low, int high) {
            const auto& mine = rows[static_cast<std::size_t>(p)];
            int count = 0;
            for (std::size_t at = static_cast<std::size_t>(low) + 1;
                 at <= static_cast<std::size_t>(high) + 1; ++at) {
                Row near = mine[at] << 1 | mine[at] >> 1 | mine[at - 1] | mine[at + 1];
                if (rules.cornerTouch) {
                    const Row both = mine[at - 1] | mine[at + 1];
                    near |= both << 1 | both >> 1;
                }
                count += Board::CountBits(near & mask & ~occupied[at]);
            }
            return count;
        };
        auto& mine = rows[static_cast<std::size_t>(player)];
        std::array<Row, Board::kMaxSide + 2> saved{};
        for (Candidate& candidate : candidates_) {
            const Rect& rect = candidate.rect;
            const int low = std::max(rect.y - 1, 0);
            const int high = std::min(rect.y + rect.height, height - 1);
            std::array<int, Board::kMaxPlayers> before{};
            for (int p = 0; p < players; ++p) {
                if (p == player || growthWeight[static_cast<std::size_t>(p)] > 0) {
                    before[static_cast<std::size_t>(p)] = growth(p, low, high);
                }
            }
            // Only free cells change hands, all of them to the player.
            const Row span = Ones(rect.width) << rect.x;
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) + 1;
                saved[at] = occupied[at];
                const Row gained = ~occupied[at] & span & mask;
                mine[at] |= gained;
                occupied[at] |= gained;
            }
            double value =
                candidate.value +
                kOwnGrowth * (growth(player, low, high) - before[static_cast<std::size_t>(player)]);
            for (int p = 0; p < players; ++p) {
                if (const double w = growthWeight[static_cast<std::size_t>(p)]; w > 0) {
                    value -= w * (growth(p, low, high) - before[static_cast<std::size_t>(p)]);
                }
            }
            candidate.value = value;
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) + 1;
                // The player's new cells were exactly the free ones.
                mine[at] &= ~(occupied[at] & ~saved[at]);
                occupied[at] = saved[at];
            }
        }
    }

    // The best few again, on the board as it would be: what the others could gain next with a
    // likely roll, whether they would have a place at all, and what the player could.
    order_.resize(candidates_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        order_[i] = static_cast<int>(i);
    }
    const std::size_t few = std::min<std::size_t>(kLookAgain, order_.size());
    // Stable, so equal values keep generation order and the draw among ties sees them so.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return candidates_[static_cast<std::size_t>(a)].value >
               candidates_[static_cast<std::size_t>(b)].value;
    });
    for (std::size_t k = 0; k < few; ++k) {
        Candidate& candidate = candidates_[static_cast<std::size_t>(order_[k])];
        after_ = board;
        after_.Fill(candidate.rect, player, table.fill);
        double ahead_of_him = 0;
        for (Size roll : kLikelyRolls) {
            for (int p = 0; p < players; ++p) {
                const auto at = static_cast<std::size_t>(p);
                if (table.out[at] || (p != player && growthWeight[at] <= 0)) {
                    continue;
                }
                int places = 0;
                const int gain = BestGain(look_, after_, p, roll, rules, table.fill, places);
                if (p == player) {
                    ahead_of_him += kOwnNext * gain;
                    continue;
                }
                const double weight = kOtherReply + (ahead[at] ? kLeaderReply : 0.0);
                ahead_of_him -= weight * gain;
                if (places == 0) {
                    ahead_of_him += kNoRoom * growthWeight[at];
                }
            }
        }
        candidate.value += ahead_of_him / static_cast<double>(kLikelyRolls.size());
    }
    // Only the few looked at again stay in the running.
    for (std::size_t k = few; k < order_.size(); ++k) {
        candidates_[static_cast<std::size_t>(order_[k])].value =
            -std::numeric_limits<double>::infinity();
    }
}

inline std::optional<Cell> RowByRowBotChooser::DrawBest(RandomSource& random) {
    if (candidates_.empty()) {
        return std::nullopt;
    }
    double top = -std::numeric_limits<double>::infinity();
    for (const Candidate& candidate : candidates_) {
        top = std::max(top, candidate.value);
    }
    best_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (candidates_[i].value == top) {
            best_.push_back(static_cast<int>(i));
        }
    }
    const std::optional<int> index =
        GenericBotSearch::DrawIndex(static_cast<int>(best_.size()), random);
    return candidates_[static_cast<std::size_t>(best_[static_cast<std::size_t>(*index)])].offset;
}

}  // namespace ZoneControl::Model::Testing
