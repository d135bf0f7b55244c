#pragma once

// The bot search before its row kernels were specialised per roll width and its prepared rows
// kept between calls: sizes read at run time, every row prepared on every call. Kept to show
// that the faster search lists and draws exactly the same candidates, and to time it beside.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "model/Board.h"
#include "model/BotSearch.h"
#include "model/RandomSource.h"

namespace ZoneControl::Model::Testing {

class GenericBotSearch {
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

namespace GenericBotSearchParts {

using Row = Board::Row;

// rows[i] becomes the OR of rows[i .. i + n - 1] for every i up to count - n, in log n passes.
inline void OrWindows(Row* rows, int count, int n) {
    for (int length = 1; length < n;) {
        const int step = std::min(length, n - length);
        for (int i = 0; i + step < count; ++i) {
            rows[i] |= rows[i + step];
        }
        length += step;
    }
}

// The AND, or the OR, of row >> k for k in 0 .. n - 1; SpreadLeft the OR of row << k.
inline Row AndShifts(Row row, int n) {
    for (int length = 1; length < n;) {
        const int step = std::min(length, n - length);
        row &= row >> step;
        length += step;
    }
    return row;
}
inline Row OrShifts(Row row, int n) {
    for (int length = 1; length < n;) {
        const int step = std::min(length, n - length);
        row |= row >> step;
        length += step;
    }
    return row;
}
inline Row SpreadLeft(Row row, int n) {
    for (int length = 1; length < n;) {
        const int step = std::min(length, n - length);
        row |= row << step;
        length += step;
    }
    return row;
}

inline Row Ones(int count) {
    return count <= 0 ? 0 : count >= 64 ? ~Row{0} : (Row{1} << count) - 1;
}

// Up to this many anchors covering one growth cell are sorted into laying order; more are
// found by trying the selection's cells in order.
inline constexpr int kFewAnchors = 8;

inline bool FitsInt(long long value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace GenericBotSearchParts

using namespace GenericBotSearchParts;

inline std::optional<int> GenericBotSearch::DrawIndex(int count, RandomSource& random) {
    if (count <= 0) {
        return std::nullopt;
    }
    const int index = random.Range(0, count);
    // A source that answers outside the range must not index past the candidates.
    return std::clamp(index, 0, count - 1);
}

inline std::optional<Cell> GenericBotSearch::Choose(const Board& board, int player,
                                                    const Cells& selection,
                                                    const PlacementRules& rules,
                                                    RandomSource& random) {
    // A rectangle knows its candidate count before the walk: draw first, then walk only up to
    // the drawn candidate. Same single draw as Find followed by DrawIndex.
    const std::optional<Box> box = Prepare(board, player, selection, rules);
    // Past this, an offset might not fit an int; Find leaves such offsets out of its count.
    constexpr int kFar = std::numeric_limits<int>::min() + 2 * Board::kMaxSide;
    if (box && box->minX > kFar && box->minY > kFar) {
        const std::optional<int> index = DrawIndex(Anchors(board, *box), random);
        return index ? PickBox(board, *box, *index) : std::nullopt;
    }
    offsets_.clear();
    if (box) {
        FindBox(board, *box);
    } else if (!noGrowth_ && !selection.empty()) {
        FindCells(board, player, selection);
    }
    const std::optional<int> index = DrawIndex(static_cast<int>(offsets_.size()), random);
    if (!index) {
        return std::nullopt;
    }
    return offsets_[static_cast<std::size_t>(*index)];
}

inline const Cells& GenericBotSearch::Find(const Board& board, int player, const Cells& selection,
                                           const PlacementRules& rules) {
    offsets_.clear();
    if (const std::optional<Box> box = Prepare(board, player, selection, rules)) {
        FindBox(board, *box);
    } else if (!noGrowth_ && !selection.empty()) {
        FindCells(board, player, selection);
    }
    return offsets_;
}

inline int GenericBotSearch::LegalPlaces(const Board& board, int player, int width, int height,
                                         const PlacementRules& rules) {
    placeRows_ = 0;
    PrepareRows(board, player, rules);
    if (noGrowth_ || width <= 0 || height <= 0 || width > board.Width() ||
        height > board.Height()) {
        return 0;
    }
    placeRows_ = board.Height() - height + 1;
    return Anchors(board, Box{0, 0, width, height});
}

inline void GenericBotSearch::PrepareRows(const Board& board, int player,
                                          const PlacementRules& rules) {
    const int height = board.Height();
    const Row rowMask = board.RowMask();
    const std::span<const Row> mine = board.PlayerRows(player);
    std::array<std::span<const Row>, Board::kMaxPlayers> all;
    for (int p = 0; p < Board::kMaxPlayers; ++p) {
        all[static_cast<std::size_t>(p)] = board.PlayerRows(p);
    }
    // own_ has an empty row below and above the board, so neighbours need no bounds test.
    own_[0] = 0;
    own_[static_cast<std::size_t>(height) + 1] = 0;
    corner_ = rules.cornerTouch;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        own_[y + 1] = mine.empty() ? 0 : mine[y];
    }
    const Row theirMask = rules.checkTheir ? ~Row{0} : 0;
    const Row otherMask = rules.checkOther ? ~Row{0} : 0;
    Row anyGrowth = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const Row occupied = all[0][y] | all[1][y] | all[2][y] | all[3][y];
        const Row own = own_[y + 1];
        Row near = own << 1 | own >> 1 | own_[y] | own_[y + 2];
        if (rules.cornerTouch) {
            const Row both = own_[y] | own_[y + 2];
            near |= both << 1 | both >> 1;
        }
        growth_[y] = near & rowMask & ~occupied;
        anyGrowth |= growth_[y];
        forbidden_[y] = (own & theirMask) | (occupied & ~own & otherMask);
    }
    noGrowth_ = anyGrowth == 0;
}

inline std::optional<GenericBotSearch::Box> GenericBotSearch::Prepare(const Board& board,
                                                                      int player,
                                                                      const Cells& selection,
                                                                      const PlacementRules& rules) {
    PrepareRows(board, player, rules);
    if (noGrowth_ || selection.empty()) {
        return std::nullopt;
    }

    // Does the selection fill its bounding box exactly (repeated cells allowed)?
    long long minX = selection[0].x;
    long long maxX = minX;
    long long minY = selection[0].y;
    long long maxY = minY;
    for (Cell cell : selection) {
        minX = std::min<long long>(minX, cell.x);
        maxX = std::max<long long>(maxX, cell.x);
        minY = std::min<long long>(minY, cell.y);
        maxY = std::max<long long>(maxY, cell.y);
    }
    const long long boxWidth = maxX - minX + 1;
    const long long boxHeight = maxY - minY + 1;
    bool filled = false;
    if (boxWidth <= static_cast<long long>(selection.size()) &&
        boxHeight <= static_cast<long long>(selection.size()) &&
        boxWidth * boxHeight <= static_cast<long long>(selection.size())) {
        // Each box cell's first place in the selection, which orders the anchors covering
        // one growth cell.
        const long long area = boxWidth * boxHeight;
        rank_.assign(static_cast<std::size_t>(area), -1);
        laying_.resize(static_cast<std::size_t>(area));
        std::size_t distinct = 0;
        for (std::size_t i = 0; i < selection.size(); ++i) {
            const Cell cell = selection[i];
            const Cell inBox{static_cast<int>(cell.x - minX), static_cast<int>(cell.y - minY)};
            int& rank = rank_[static_cast<std::size_t>(inBox.y * boxWidth + inBox.x)];
            if (rank < 0) {
                rank = static_cast<int>(i);
                laying_[distinct++] = inBox;
            }
        }
        filled = static_cast<long long>(distinct) == area;
    }
    if (!filled) {
        return std::nullopt;
    }
    return Box{static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(boxWidth),
               static_cast<int>(boxHeight)};
}

inline int GenericBotSearch::Anchors(const Board& board, const Box& box) {
    const int width = box.width;
    const int height = box.height;
    const int boardWidth = board.Width();
    const int boardHeight = board.Height();
    if (width > boardWidth || height > boardHeight) {
        return 0;
    }
    // anchors_[y0] bit x0: the box with its lower-left cell at (x0, y0) is on the board, covers
    // a growth cell and no forbidden cell.
    const int anchorRows = boardHeight - height + 1;
    const Row anchorMask = Ones(boardWidth - width + 1);
    // Per row first: the x from which `width` cells are clear, or meet a growth cell; then
    // the same over `height` rows.
    for (std::size_t y = 0; y < static_cast<std::size_t>(boardHeight); ++y) {
        clear_[y] = AndShifts(~forbidden_[y], width);
        touched_[y] = OrShifts(growth_[y], width);
    }
    for (int length = 1; length < height;) {
        const int step = std::min(length, height - length);
        for (std::size_t y = 0;
             y + static_cast<std::size_t>(step) < static_cast<std::size_t>(boardHeight); ++y) {
            clear_[y] &= clear_[y + static_cast<std::size_t>(step)];
            touched_[y] |= touched_[y + static_cast<std::size_t>(step)];
        }
        length += step;
    }
    int remaining = 0;
    for (std::size_t y0 = 0; y0 < static_cast<std::size_t>(anchorRows); ++y0) {
        const Row anchors = clear_[y0] & touched_[y0] & anchorMask;
        anchors_[y0] = anchors;
        remaining += Board::CountBits(anchors);
    }
    if (remaining == 0) {
        return 0;
    }
    // markers_[y]: the growth cells some legal box covers; only they give candidates. A box
    // anchored in row y0 covers rows y0 .. y0 + height - 1, so row y is reached from anchor rows
    // y - height + 1 .. y: a window over the anchor rows' spans shifted up by height - 1.
    std::fill_n(markers_.begin(), height - 1, Row{0});
    for (std::size_t y0 = 0; y0 < static_cast<std::size_t>(anchorRows); ++y0) {
        markers_[y0 + static_cast<std::size_t>(height) - 1] = SpreadLeft(anchors_[y0], width);
    }
    OrWindows(markers_.data(), boardHeight, height);
    for (std::size_t y = 0; y < static_cast<std::size_t>(boardHeight); ++y) {
        markers_[y] &= growth_[y];
    }
    return remaining;
}

inline GenericBotSearch::MarkerWindow GenericBotSearch::WindowOver(int markerX, int markerY,
                                                                   const Box& box,
                                                                   int anchorRows) const {
    MarkerWindow over;
    const int x0Low = std::max(markerX - box.width + 1, 0);
    over.window = Ones(markerX - x0Low + 1) << x0Low;
    over.y0Low = std::max(markerY - box.height + 1, 0);
    over.y0High = std::min(markerY, anchorRows - 1);
    for (int y0 = over.y0Low; y0 <= over.y0High; ++y0) {
        over.count += Board::CountBits(anchors_[static_cast<std::size_t>(y0)] & over.window);
    }
    return over;
}

inline void GenericBotSearch::FindBox(const Board& board, const Box& box) {
    int remaining = Anchors(board, box);
    if (remaining == 0) {
        return;
    }
    const int minX = box.minX;
    const int minY = box.minY;
    const int width = box.width;
    const int height = box.height;
    const int boardWidth = board.Width();
    const int boardHeight = board.Height();
    const int anchorRows = boardHeight - height + 1;

    // The markers in GrowthCells order: the player's cells in row order, each with its sides
    // left, right, up, down, a marker taken at its first owner cell. Only owner cells next to a
    // marker can take one, so the walk visits those alone.
    auto emit = [&](int markerX, int markerY) {
        // The anchors whose boxes cover the marker, in the order of the selection cell that
        // lands on it.
        const MarkerWindow over = WindowOver(markerX, markerY, box, anchorRows);
        auto put = [&](int x0, int y0) {
            anchors_[static_cast<std::size_t>(y0)] &= ~(Row{1} << x0);
            const long long dx = static_cast<long long>(x0) - minX;
            const long long dy = static_cast<long long>(y0) - minY;
            if (FitsInt(dx) && FitsInt(dy)) {
                offsets_.push_back(Cell{static_cast<int>(dx), static_cast<int>(dy)});
            }
            --remaining;
        };
        if (over.count > kFewAnchors) {
            // Many: the selection's cells in laying order, each tried on the marker.
            for (Cell inBox : laying_) {
                const int x0 = markerX - inBox.x;
                const int y0 = markerY - inBox.y;
                if (x0 >= 0 && y0 >= 0 && y0 < anchorRows &&
                    (anchors_[static_cast<std::size_t>(y0)] >> x0 & 1) != 0) {
                    put(x0, y0);
                }
            }
            return;
        }
        // Few: gathered from the anchor rows and put in laying order.
        pending_.clear();
        for (int y0 = over.y0Low; y0 <= over.y0High; ++y0) {
            Row bits = anchors_[static_cast<std::size_t>(y0)] & over.window;
            while (bits != 0) {
                const int x0 = std::countr_zero(bits);
                bits &= bits - 1;
                const int rank =
                    rank_[static_cast<std::size_t>((markerY - y0) * width + (markerX - x0))];
                pending_.push_back(static_cast<long long>(rank) << 12 | y0 << 6 | x0);
            }
        }
        for (std::size_t i = 1; i < pending_.size(); ++i) {
            const long long entry = pending_[i];
            std::size_t j = i;
            for (; j > 0 && pending_[j - 1] > entry; --j) {
                pending_[j] = pending_[j - 1];
            }
            pending_[j] = entry;
        }
        for (long long entry : pending_) {
            put(static_cast<int>(entry & 63), static_cast<int>(entry >> 6 & 63));
        }
    };
    auto take = [&](int x, int y) {
        if (x < 0 || x >= boardWidth || y < 0 || y >= boardHeight) {
            return;
        }
        Row& row = markers_[static_cast<std::size_t>(y)];
        if ((row >> x & 1) != 0) {
            row &= ~(Row{1} << x);
            emit(x, y);
        }
    };
    for (int y = 0; y < boardHeight && remaining > 0; ++y) {
        const std::size_t at = static_cast<std::size_t>(y);
        Row owners = own_[at + 1] & MarkerNeighbours(y, boardHeight);
        while (owners != 0 && remaining > 0) {
            const int x = std::countr_zero(owners);
            owners &= owners - 1;
            take(x - 1, y);
            take(x + 1, y);
            take(x, y + 1);
            take(x, y - 1);
            if (corner_) {
                take(x - 1, y + 1);
                take(x - 1, y - 1);
                take(x + 1, y + 1);
                take(x + 1, y - 1);
            }
        }
    }
}

inline std::optional<Cell> GenericBotSearch::PickBox(const Board& board, const Box& box,
                                                     int index) {
    const int height = box.height;
    const int boardWidth = board.Width();
    const int boardHeight = board.Height();
    const int anchorRows = boardHeight - height + 1;
    int skip = index;
    std::optional<Cell> chosen;
    // The walk of FindBox, counting each marker's batch of anchors whole; only the batch that
    // holds the drawn candidate is put in laying order.
    auto take = [&](int markerX, int markerY) {
        if (markerX < 0 || markerX >= boardWidth || markerY < 0 || markerY >= boardHeight) {
            return false;
        }
        Row& row = markers_[static_cast<std::size_t>(markerY)];
        if ((row >> markerX & 1) == 0) {
            return false;
        }
        row &= ~(Row{1} << markerX);
        const MarkerWindow over = WindowOver(markerX, markerY, box, anchorRows);
        if (over.count <= skip) {
            skip -= over.count;
            for (int y0 = over.y0Low; y0 <= over.y0High; ++y0) {
                anchors_[static_cast<std::size_t>(y0)] &= ~over.window;
            }
            return false;
        }
        for (Cell inBox : laying_) {
            const int x0 = markerX - inBox.x;
            const int y0 = markerY - inBox.y;
            if (x0 >= 0 && y0 >= 0 && y0 < anchorRows &&
                (anchors_[static_cast<std::size_t>(y0)] >> x0 & 1) != 0 && skip-- == 0) {
                chosen = Cell{x0 - box.minX, y0 - box.minY};
                break;
            }
        }
        return true;
    };
    for (int y = 0; y < boardHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y);
        Row owners = own_[at + 1] & MarkerNeighbours(y, boardHeight);
        while (owners != 0) {
            const int x = std::countr_zero(owners);
            owners &= owners - 1;
            if (take(x - 1, y) || take(x + 1, y) || take(x, y + 1) || take(x, y - 1)) {
                return chosen;
            }
            if (corner_ && (take(x - 1, y + 1) || take(x - 1, y - 1) || take(x + 1, y + 1) ||
                            take(x + 1, y - 1))) {
                return chosen;
            }
        }
    }
    return chosen;
}

inline Board::Row GenericBotSearch::MarkerNeighbours(int y, int boardHeight) const {
    const std::size_t at = static_cast<std::size_t>(y);
    const Row below = y > 0 ? markers_[at - 1] : 0;
    const Row above = y + 1 < boardHeight ? markers_[at + 1] : 0;
    Row near = markers_[at] << 1 | markers_[at] >> 1 | below | above;
    if (corner_) {
        near |= (below | above) << 1 | (below | above) >> 1;
    }
    return near;
}

inline void GenericBotSearch::FindCells(const Board& board, int player, const Cells& selection) {
    auto key = [](long long dx, long long dy) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(dx)) << 32 |
               static_cast<std::uint32_t>(dy);
    };
    std::unordered_set<std::uint64_t> seen;
    for (Cell marker : board.GrowthCells(player, corner_)) {
        for (Cell cell : selection) {
            const long long dx = static_cast<long long>(marker.x) - cell.x;
            const long long dy = static_cast<long long>(marker.y) - cell.y;
            if (!FitsInt(dx) || !FitsInt(dy) || !seen.insert(key(dx, dy)).second) {
                continue;
            }
            const bool legal = std::all_of(selection.begin(), selection.end(), [&](Cell part) {
                const long long x = part.x + dx;
                const long long y = part.y + dy;
                if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height()) {
                    return false;
                }
                return (forbidden_[static_cast<std::size_t>(y)] >> x & 1) == 0;
            });
            if (legal) {
                offsets_.push_back(Cell{static_cast<int>(dx), static_cast<int>(dy)});
            }
        }
    }
}

}  // namespace ZoneControl::Model::Testing
