#include "model/BotChooser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>

#include "model/PlaceGains.h"

namespace ZoneControl::Model {
namespace {

using Row = Board::Row;

Row Ones(int count) {
    return count <= 0 ? 0 : count >= 64 ? ~Row{0} : (Row{1} << count) - 1;
}

// The cells of row y a placement of the player would make his.
Row GainableRow(const Board& board, int player, int y, FillMode fill) {
    Row row = board.FreeRow(y);
    if (fill == FillMode::ReplaceOther) {
        row |= board.OccupiedRow(y) & ~board.PlayerRow(player, y);
    }
    return row;
}

// Every row's gainable cells; the span of the board's rows.
std::span<const Row> GainableRows(const Board& board, int player, FillMode fill,
                                  std::array<Row, Board::kMaxSide>& rows) {
    for (int y = 0; y < board.Height(); ++y) {
        rows[static_cast<std::size_t>(y)] = GainableRow(board, player, y, fill);
    }
    return std::span<const Row>(rows.data(), static_cast<std::size_t>(board.Height()));
}

// Hard's weights, found by playing it against Normal on 30 x 30 boards. The growth terms only
// help while other players' cells stay theirs: where a placement takes or clears them, growth
// next to another player is no wall and the terms cost wins.
constexpr double kOwnGrowth = 0.1;     // per growth cell the placement opens for the player
constexpr double kOtherGrowth = 0.1;   // per growth cell it takes from another player
constexpr double kLeaderGrowth = 0.3;  // extra for a player level with him or ahead
constexpr double kNextGrowth = 0.15;   // extra for the very next player
constexpr int kLookAgain = 6;          // the best places by those looked at again
constexpr double kNoRoom = 6.0;        // per other player left without a place for a roll
constexpr double kOtherReply = 0.3;    // per cell another could gain next with a likely roll
constexpr double kLeaderReply = 0.3;   // extra for a player level with him or ahead
constexpr double kOwnNext = 0.3;       // per cell the player could gain next with one

// Rolls a player is likely to get: the middle of the dice, both ways round.
struct Size {
    int width;
    int height;
};
constexpr std::array<Size, 3> kLikelyRolls{{{3, 4}, {4, 3}, {4, 4}}};

// The most cells the player could gain with a width x height rectangle, over the player's
// gainable rows; how many places it has in `places`.
int BestGain(BotSearch& search, const Board& board, int player, Size size,
             const PlacementRules& rules, std::span<const Row> gainable, int& places,
             CpuFeatures cpu) {
    places = search.LegalPlaces(board, player, size.width, size.height, rules);
    return places == 0 ? 0
                       : BestPlaceGain(gainable, search.PlaceRows(), size.width, size.height, cpu);
}

}  // namespace

std::optional<Cell> BotChooser::Choose(BotLevel level, const Board& board, int player,
                                       const Cells& selection, const PlacementRules& rules,
                                       const BotTable& table, RandomSource& random) {
    return RunFor(
        cpu_, [&] { return ChooseKernel(level, board, player, selection, rules, table, random); });
}

std::optional<Cell> BotChooser::ChooseKernel(BotLevel level, const Board& board, int player,
                                             const Cells& selection, const PlacementRules& rules,
                                             const BotTable& table, RandomSource& random) {
    if (level == BotLevel::Easy || !Gather(board, player, selection, rules, table.fill)) {
        return search_.Choose(board, player, selection, rules, random);
    }
    if (level == BotLevel::Hard && candidates_.size() > 1) {
        ScoreHard(board, player, rules, table);
    }
    return DrawBest(random);
}

bool BotChooser::Gather(const Board& board, int player, const Cells& selection,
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
    std::array<Row, Board::kMaxSide> rows;
    const std::span<const Row> gainable = GainableRows(board, player, fill, rows);
    for (Cell offset : search_.Find(board, player, selection, rules)) {
        const Rect rect{minX + offset.x, minY + offset.y, static_cast<int>(width),
                        static_cast<int>(height)};
        candidates_.push_back(
            Candidate{offset, rect, static_cast<double>(CountInRect(gainable, rect, cpu_))});
    }
    return true;
}

void BotChooser::ScoreHard(const Board& board, int player, const PlacementRules& rules,
                           const BotTable& table) {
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
        // Growth before and after each placement. Only free cells change hands, all of them to
        // the player: another player's growth loses just the growth cells the rectangle
        // covers. The player's own is counted again over the rows the placement can change, on
        // a copy of his rows laid and put back per candidate; before it, from per-row counts.
        const Row mask = board.RowMask();
        std::array<Row, Board::kMaxSide + 2> occupied{};
        for (int y = 0; y < height; ++y) {
            occupied[static_cast<std::size_t>(y) + 1] = board.OccupiedRow(y);
        }
        auto growthRow = [&](const std::array<Row, Board::kMaxSide + 2>& rows, std::size_t at) {
            Row near = rows[at] << 1 | rows[at] >> 1 | rows[at - 1] | rows[at + 1];
            if (rules.cornerTouch) {
                const Row both = rows[at - 1] | rows[at + 1];
                near |= both << 1 | both >> 1;
            }
            return near & mask & ~occupied[at];
        };
        // Every counted player's growth rows; the player's growth counts up to each row.
        std::array<std::array<Row, Board::kMaxSide>, Board::kMaxPlayers> growth{};
        std::array<Row, Board::kMaxSide + 2> mine{};
        std::array<int, Board::kMaxSide + 1> mineUpTo{};
        for (int p = 0; p < players; ++p) {
            const auto at = static_cast<std::size_t>(p);
            if (p != player && growthWeight[at] <= 0) {
                continue;
            }
            std::array<Row, Board::kMaxSide + 2> rows{};
            for (int y = 0; y < height; ++y) {
                rows[static_cast<std::size_t>(y) + 1] = board.PlayerRow(p, y);
            }
            for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
                growth[at][y] = growthRow(rows, y + 1);
            }
            if (p == player) {
                mine = rows;
                for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
                    mineUpTo[y + 1] = mineUpTo[y] + Board::CountBits(growth[at][y]);
                }
            }
        }
        const std::span<const Row> growthOf[] = {growth[0], growth[1], growth[2], growth[3]};
        std::array<Row, Board::kMaxSide + 2> saved{};
        for (Candidate& candidate : candidates_) {
            const Rect& rect = candidate.rect;
            const int low = std::max(rect.y - 1, 0);
            const int high = std::min(rect.y + rect.height, height - 1);
            const Row span = Ones(rect.width) << rect.x;
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) + 1;
                saved[at] = occupied[at];
                const Row gained = ~occupied[at] & span & mask;
                mine[at] |= gained;
                occupied[at] |= gained;
            }
            int grown = 0;
            for (std::size_t at = static_cast<std::size_t>(low) + 1;
                 at <= static_cast<std::size_t>(high) + 1; ++at) {
                grown += Board::CountBits(growthRow(mine, at));
            }
            const int ownChange = grown - (mineUpTo[static_cast<std::size_t>(high) + 1] -
                                           mineUpTo[static_cast<std::size_t>(low)]);
            double value = candidate.value + kOwnGrowth * ownChange;
            for (int p = 0; p < players; ++p) {
                if (const double w = growthWeight[static_cast<std::size_t>(p)]; w > 0) {
                    const int change =
                        -CountInRect(growthOf[static_cast<std::size_t>(p)], rect, cpu_);
                    value -= w * change;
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
        // Per player, what each likely roll could gain next and whether it has a place at all;
        // a player's rows are prepared once for all his rolls.
        std::array<std::array<int, Board::kMaxPlayers>, kLikelyRolls.size()> gains{};
        std::array<std::array<int, Board::kMaxPlayers>, kLikelyRolls.size()> places{};
        auto counted = [&](int p) {
            const auto at = static_cast<std::size_t>(p);
            return !table.out[at] && (p == player || growthWeight[at] > 0);
        };
        for (int p = 0; p < players; ++p) {
            if (!counted(p)) {
                continue;
            }
            std::array<Row, Board::kMaxSide> rows;
            const std::span<const Row> gainable = GainableRows(after_, p, table.fill, rows);
            for (std::size_t r = 0; r < kLikelyRolls.size(); ++r) {
                const auto at = static_cast<std::size_t>(p);
                gains[r][at] = BestGain(look_, after_, p, kLikelyRolls[r], rules, gainable,
                                        places[r][at], cpu_);
            }
        }
        // Summed roll by roll, player by player: the order of the sums decides close scores
        // down to the last bit, and so the choice.
        double ahead_of_him = 0;
        for (std::size_t r = 0; r < kLikelyRolls.size(); ++r) {
            for (int p = 0; p < players; ++p) {
                const auto at = static_cast<std::size_t>(p);
                if (!counted(p)) {
                    continue;
                }
                if (p == player) {
                    ahead_of_him += kOwnNext * gains[r][at];
                    continue;
                }
                const double weight = kOtherReply + (ahead[at] ? kLeaderReply : 0.0);
                ahead_of_him -= weight * gains[r][at];
                if (places[r][at] == 0) {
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

std::optional<Cell> BotChooser::DrawBest(RandomSource& random) {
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
    const std::optional<int> index = BotSearch::DrawIndex(static_cast<int>(best_.size()), random);
    return candidates_[static_cast<std::size_t>(best_[static_cast<std::size_t>(*index)])].offset;
}

}  // namespace ZoneControl::Model
