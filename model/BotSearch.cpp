#include "model/BotSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace ZoneControl::Model {
namespace {

using Row = Board::Row;

// Steps that double a window up to n: the smallest k with 2^k >= n (0 for n <= 1).
constexpr int DoublingSteps(int n) {
    int steps = 0;
    while ((1 << steps) < n) {
        ++steps;
    }
    return steps;
}

// The OR of row >> k for k in 0 .. n - 1: bit x tells whether any of bits x .. x + n - 1 is
// set; SpreadLeft is the OR of row << k. The window doubles each step (the last one tops it up
// to n), so a die's side takes at most 3 steps; with a fixed n their number is a constant and
// the loop unrolls.
template <typename Side>
Row OrShifts(Row row, Side n) {
    const int steps = DoublingSteps(n);
    for (int k = 0; k < steps; ++k) {
        row |= row >> std::min(1 << k, n - (1 << k));
    }
    return row;
}
template <typename Side>
Row SpreadLeft(Row row, Side n) {
    const int steps = DoublingSteps(n);
    for (int k = 0; k < steps; ++k) {
        row |= row << std::min(1 << k, n - (1 << k));
    }
    return row;
}

Row Ones(int count) {
    return count <= 0 ? 0 : count >= 64 ? ~Row{0} : (Row{1} << count) - 1;
}

// f(y0) for the anchor rows whose boxes reach row y: y - height + 1 .. y. The rows below 0 a
// die's box reaches are empty rows kept there; taller boxes stop at row 0.
template <typename F>
void ForBoxRows(int y, int height, F f) {
    if (height <= kMaxRollSide) {
        for (int dy = 0; dy < height; ++dy) {
            f(y - dy);
        }
    } else {
        for (int y0 = std::max(y - height + 1, 0); y0 <= y; ++y0) {
            f(y0);
        }
    }
}

// Sorts a few values, nearly in order already.
template <typename T>
void SortFew(T* first, T* last) {
    for (T* at = first; at != last; ++at) {
        const T value = *at;
        T* to = at;
        for (; to != first && *(to - 1) > value; --to) {
            *to = *(to - 1);
        }
        *to = value;
    }
}

// Up to this many anchors covering one growth cell are sorted into laying order; more are
// found by trying the selection's cells in order.
constexpr int kFewAnchors = 8;

bool FitsInt(long long value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

Cells Translate(const Cells& selection, Cell offset) {
    Cells moved;
    moved.reserve(selection.size());
    for (Cell cell : selection) {
        moved.push_back(Cell{cell.x + offset.x, cell.y + offset.y});
    }
    return moved;
}

std::optional<int> BotSearch::DrawIndex(int count, RandomSource& random) {
    if (count <= 0) {
        return std::nullopt;
    }
    const int index = random.Range(0, count);
    // A source that answers outside the range must not index past the candidates.
    return std::clamp(index, 0, count - 1);
}

std::optional<Cell> BotSearch::Choose(const Board& board, int player, const Cells& selection,
                                      const PlacementRules& rules, RandomSource& random) {
    return RunFor(cpu_, [&] { return ChooseKernel(board, player, selection, rules, random); });
}

const Cells& BotSearch::Find(const Board& board, int player, const Cells& selection,
                             const PlacementRules& rules) {
    return RunFor(cpu_,
                  [&]() -> const Cells& { return FindKernel(board, player, selection, rules); });
}

int BotSearch::LegalPlaces(const Board& board, int player, int width, int height,
                           const PlacementRules& rules) {
    return RunFor(cpu_, [&] { return LegalPlacesKernel(board, player, width, height, rules); });
}

std::optional<Cell> BotSearch::ChooseKernel(const Board& board, int player, const Cells& selection,
                                            const PlacementRules& rules, RandomSource& random) {
    // A rectangle knows its candidate count before the walk: draw first, then walk only up to
    // the drawn candidate. Same single draw as Find followed by DrawIndex.
    const std::optional<Box> box = Prepare(board, player, selection, rules);
    // Past this, an offset might not fit an int; Find leaves such offsets out of its count.
    constexpr int kFar = std::numeric_limits<int>::min() + 2 * Board::kMaxSide;
    if (box && box->minX > kFar && box->minY > kFar) {
        const std::optional<int> index = DrawIndex(Anchors(board, box->width, box->height), random);
        if (!index) {
            return std::nullopt;
        }
        Markers(board.Height(), box->width, box->height);
        return PickBox(board, *box, selection, *index);
    }
    const Cells& offsets = FindKernel(board, player, selection, rules);
    const std::optional<int> index = DrawIndex(static_cast<int>(offsets.size()), random);
    if (!index) {
        return std::nullopt;
    }
    return offsets[static_cast<std::size_t>(*index)];
}

const Cells& BotSearch::FindKernel(const Board& board, int player, const Cells& selection,
                                   const PlacementRules& rules) {
    offsets_.clear();
    if (const std::optional<Box> box = Prepare(board, player, selection, rules)) {
        if (Anchors(board, box->width, box->height) > 0) {
            Markers(board.Height(), box->width, box->height);
            FindBox(board, *box, selection);
        }
    } else if (!noGrowth_ && !selection.empty()) {
        FindCells(board, player, selection);
    }
    return offsets_;
}

int BotSearch::LegalPlacesKernel(const Board& board, int player, int width, int height,
                                 const PlacementRules& rules) {
    placeRows_ = 0;
    PrepareRows(board, player, rules);
    if (noGrowth_ || width <= 0 || height <= 0 || width > board.Width() ||
        height > board.Height()) {
        return 0;
    }
    placeRows_ = board.Height() - height + 1;
    return Anchors(board, width, height);
}

int BotSearch::Anchors(const Board& board, int width, int height) {
    return WithRollSide(
        width, [&](auto w) { return CountAnchors(board.Width(), board.Height(), w, height); });
}

void BotSearch::Markers(int boardHeight, int width, int height) {
    WithRollSide(width, [&](auto w) { MarkCovered(boardHeight, w, height); });
}

void BotSearch::PrepareRows(const Board& board, int player, const PlacementRules& rules) {
    const Prepared wanted{board.Version(), board.Width(), board.Height(), player, rules};
    if (wanted == prepared_) {
        return;  // the same owners, player and rules: the rows stand
    }
    prepared_ = wanted;
    const auto height = static_cast<std::size_t>(board.Height());
    const Row rowMask = board.RowMask();
    // own_ has an empty row below and above the board, so neighbours need no bounds test.
    // Another index than a player's owns nothing.
    const std::span<const Row> mine = board.PlayerRows(player);
    own_[0] = 0;
    std::copy(mine.begin(), mine.end(), own_.begin() + 1);
    std::fill(own_.begin() + 1 + static_cast<std::ptrdiff_t>(mine.size()),
              own_.begin() + static_cast<std::ptrdiff_t>(height) + 2, Row{0});
    const std::span<const Row> rows[] = {board.PlayerRows(0), board.PlayerRows(1),
                                         board.PlayerRows(2), board.PlayerRows(3)};
    corner_ = rules.cornerTouch;
    int low = board.Height();
    int high = -1;
    // One loop per kind of rules, so its body has no tests but for the growth rows' range.
    auto prepare = [&]<bool kCorner, bool kChecks>() {
        const Row theirMask = rules.checkTheir ? ~Row{0} : 0;
        const Row otherMask = rules.checkOther ? ~Row{0} : 0;
        for (std::size_t y = 0; y < height; ++y) {
            const Row below = own_[y];
            const Row own = own_[y + 1];
            const Row above = own_[y + 2];
            const Row occupied = rows[0][y] | rows[1][y] | rows[2][y] | rows[3][y];
            Row near = own << 1 | own >> 1 | below | above;
            if constexpr (kCorner) {
                near |= (below | above) << 1 | (below | above) >> 1;
            }
            const Row growth = near & rowMask & ~occupied;
            growth_[y] = growth;
            forbidden_[y] = kChecks ? (own & theirMask) | (occupied & ~own & otherMask) : 0;
            if (growth != 0) {
                low = std::min(low, static_cast<int>(y));
                high = static_cast<int>(y);
            }
        }
    };
    const bool checks = rules.checkTheir || rules.checkOther;
    if (rules.cornerTouch) {
        checks ? prepare.operator()<true, true>() : prepare.operator()<true, false>();
    } else {
        checks ? prepare.operator()<false, true>() : prepare.operator()<false, false>();
    }
    growthLow_ = low;
    growthHigh_ = high;
    noGrowth_ = high < 0;
}

BotSearch::SelectionBox BotSearch::BoxOf(const Cells& selection) {
    SelectionBox box;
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
    box.minX = minX;
    box.minY = minY;
    box.width = static_cast<long long>(maxX) - minX + 1;
    box.height = static_cast<long long>(maxY) - minY + 1;
    // Does the selection fill its box (repeated cells allowed)? One bit per box cell; a box of
    // more cells than the selection, or wider than a row, can't be.
    if (box.width > Board::kMaxSide || box.height > Board::kMaxSide ||
        box.width * box.height > static_cast<long long>(selection.size())) {
        return box;
    }
    std::array<Row, Board::kMaxSide> seen;
    std::fill_n(seen.begin(), box.height, Row{0});
    for (Cell cell : selection) {
        seen[static_cast<std::size_t>(cell.y - minY)] |= Row{1} << (cell.x - minX);
    }
    const Row full = Ones(static_cast<int>(box.width));
    box.filled =
        std::all_of(seen.begin(), seen.begin() + box.height, [&](Row row) { return row == full; });
    return box;
}

std::optional<BotSearch::Box> BotSearch::Prepare(const Board& board, int player,
                                                 const Cells& selection,
                                                 const PlacementRules& rules) {
    PrepareRows(board, player, rules);
    if (noGrowth_ || selection.empty()) {
        return std::nullopt;
    }
    if (selection != selection_) {
        selection_ = selection;
        selectionBox_ = BoxOf(selection);
    }
    const SelectionBox& found = selectionBox_;
    const Box box{static_cast<int>(found.minX), static_cast<int>(found.minY),
                  static_cast<int>(std::min<long long>(found.width, Board::kMaxSide + 1)),
                  static_cast<int>(std::min<long long>(found.height, Board::kMaxSide + 1))};
    if (found.width > board.Width() || found.height > board.Height()) {
        // No place on the board, filled or not: searched as a box, it finds none and draws
        // nothing, as a shape would.
        return box;
    }
    return found.filled ? std::optional<Box>(box) : std::nullopt;
}

template <typename Width>
int BotSearch::CountAnchors(int boardWidth, int boardHeight, Width width, int height) {
    if (width > boardWidth || height > boardHeight) {
        return 0;
    }
    // AnchorRow(y0) bit x0: the box with its lower-left cell at (x0, y0) is on the board, covers
    // a growth cell and no forbidden cell. Only boxes reaching a growth row can: the other rows,
    // up to the board's top, are simply empty.
    const int anchorRows = boardHeight - height + 1;
    anchorLow_ = std::max(growthLow_ - height + 1, 0);
    anchorHigh_ = std::min(growthHigh_, anchorRows - 1);
    for (int y0 = 0; y0 < anchorLow_; ++y0) {
        AnchorRow(y0) = 0;
    }
    for (int y0 = anchorHigh_ + 1; y0 < boardHeight; ++y0) {
        AnchorRow(y0) = 0;
    }
    const Row anchorMask = Ones(boardWidth - width + 1);
    int count = 0;
    for (int y0 = anchorLow_; y0 <= anchorHigh_; ++y0) {
        // The box's rows joined, then its columns: whether a box anchored at x0 meets a growth
        // cell, or a forbidden one.
        Row near = 0;
        Row blocked = 0;
        for (int dy = 0; dy < height; ++dy) {
            near |= growth_[static_cast<std::size_t>(y0 + dy)];
            blocked |= forbidden_[static_cast<std::size_t>(y0 + dy)];
        }
        Row anchors = 0;
        if (near != 0) {
            anchors = OrShifts(near, width) & ~OrShifts(blocked, width) & anchorMask;
        }
        AnchorRow(y0) = anchors;
        if (anchors != 0) {
            count += Board::CountBits(anchors);
        }
    }
    return count;
}

template <typename Width>
void BotSearch::MarkCovered(int boardHeight, Width width, int height) {
    // markers_[y]: the growth cells some legal box covers; only they give candidates. A box
    // anchored in row y0 spans its anchor's columns spread right by the width, over rows
    // y0 .. y0 + height - 1.
    for (int y0 = anchorLow_; y0 <= growthHigh_; ++y0) {
        SpanRow(y0) = SpreadLeft(AnchorRow(y0), width);
    }
    // markers_ has an empty row below the board and holds one for every board row and one
    // above, so the walk reads them without bounds tests.
    Row* markers = markers_.data() + 1;
    std::fill(markers - 1, markers + growthLow_, Row{0});
    std::fill(markers + growthHigh_ + 1, markers + boardHeight + 1, Row{0});
    markerLow_ = growthHigh_ + 1;
    markerHigh_ = -1;
    for (int y = growthLow_; y <= growthHigh_; ++y) {
        const Row growth = growth_[static_cast<std::size_t>(y)];
        Row covered = 0;
        if (growth != 0) {
            ForBoxRows(y, height, [&](int y0) { covered |= SpanRow(y0); });
        }
        markers[y] = covered & growth;
        if ((covered & growth) != 0) {
            markerLow_ = std::min(markerLow_, y);
            markerHigh_ = y;
        }
    }
}

BotSearch::MarkerWindow BotSearch::WindowOver(int markerX, int markerY, int width, int height) {
    MarkerWindow over;
    const int x0Low = std::max(markerX - width + 1, 0);
    over.window = Ones(markerX - x0Low + 1) << x0Low;
    if (width * height <= 64) {
        // The window's rows side by side in one word (each is at most `width` bits wide), so
        // one count covers them all.
        Row packed = 0;
        int shift = 0;
        ForBoxRows(markerY, height, [&](int y0) {
            packed |= (AnchorRow(y0) & over.window) >> x0Low << shift;
            shift += width;
        });
        over.count = Board::CountBits(packed);
    } else {
        ForBoxRows(markerY, height,
                   [&](int y0) { over.count += Board::CountBits(AnchorRow(y0) & over.window); });
    }
    return over;
}

void BotSearch::FindBox(const Board& board, const Box& box, const Cells& selection) {
    const int width = box.width;
    const int height = box.height;
    const int minX = box.minX;
    const int minY = box.minY;
    const int boardHeight = board.Height();
    const int anchorRows = boardHeight - height + 1;
    // Each box cell's first place in the selection, which orders the anchors covering one
    // growth cell.
    rank_.assign(static_cast<std::size_t>(width * height), -1);
    for (std::size_t i = 0; i < selection.size(); ++i) {
        int& rank = rank_[static_cast<std::size_t>((selection[i].y - minY) * width +
                                                   (selection[i].x - minX))];
        rank = rank < 0 ? static_cast<int>(i) : rank;
    }
    auto put = [&](int x0, int y0) {
        AnchorRow(y0) &= ~(Row{1} << x0);
        const long long dx = static_cast<long long>(x0) - minX;
        const long long dy = static_cast<long long>(y0) - minY;
        if (FitsInt(dx) && FitsInt(dy)) {
            offsets_.push_back(Cell{static_cast<int>(dx), static_cast<int>(dy)});
        }
    };
    // Each marker's anchors, in the order of the selection cell that lands on it.
    WalkMarkers(boardHeight, [&](int markerX, int markerY) {
        const MarkerWindow over = WindowOver(markerX, markerY, width, height);
        if (over.count > kFewAnchors) {
            // Many: the selection's cells in order, each tried on the marker (a repeated cell
            // finds its anchor taken).
            for (Cell cell : selection) {
                const int x0 = markerX - (cell.x - minX);
                const int y0 = markerY - (cell.y - minY);
                if (x0 >= 0 && y0 >= 0 && y0 < anchorRows && (AnchorRow(y0) >> x0 & 1) != 0) {
                    put(x0, y0);
                }
            }
            return false;
        }
        // Few: gathered from the anchor rows and put in laying order.
        pending_.clear();
        ForBoxRows(markerY, height, [&](int y0) {
            for (Row bits = AnchorRow(y0) & over.window; bits != 0; bits &= bits - 1) {
                const int x0 = std::countr_zero(bits);
                const int rank =
                    rank_[static_cast<std::size_t>((markerY - y0) * width + (markerX - x0))];
                pending_.push_back(static_cast<long long>(rank) << 12 | y0 << 6 | x0);
            }
        });
        SortFew(pending_.data(), pending_.data() + pending_.size());
        for (long long entry : pending_) {
            put(static_cast<int>(entry & 63), static_cast<int>(entry >> 6 & 63));
        }
        return false;
    });
}

std::optional<Cell> BotSearch::PickBox(const Board& board, const Box& box, const Cells& selection,
                                       int index) {
    const int width = box.width;
    const int height = box.height;
    const int boardHeight = board.Height();
    const int anchorRows = boardHeight - height + 1;
    // The walk of FindBox, counting each marker's batch of anchors whole up to the batch that
    // holds the drawn candidate.
    int skip = index;
    std::optional<Cell> marker;
    WalkMarkers(boardHeight, [&](int markerX, int markerY) {
        const MarkerWindow over = WindowOver(markerX, markerY, width, height);
        if (over.count > skip) {
            marker = Cell{markerX, markerY};
            return true;
        }
        skip -= over.count;
        ForBoxRows(markerY, height, [&](int y0) { AnchorRow(y0) &= ~over.window; });
        return false;
    });
    if (!marker) {
        return std::nullopt;
    }
    // That batch in laying order: the selection's cells in order; each anchor counts once, as a
    // repeated cell finds it taken.
    for (Cell cell : selection) {
        const int x0 = marker->x - (cell.x - box.minX);
        const int y0 = marker->y - (cell.y - box.minY);
        if (x0 < 0 || y0 < 0 || y0 >= anchorRows) {
            continue;
        }
        Row& anchors = AnchorRow(y0);
        if ((anchors >> x0 & 1) != 0) {
            if (skip-- == 0) {
                return Cell{x0 - box.minX, y0 - box.minY};
            }
            anchors &= ~(Row{1} << x0);
        }
    }
    return std::nullopt;
}

template <typename Visit>
void BotSearch::WalkMarkers(int boardHeight, Visit visit) {
    // The markers in GrowthCells order: the player's cells in row order, each with its sides
    // left, right, up, down, then under cornerTouch its corners up-left, down-left, up-right,
    // down-right; a marker comes at its first owner cell. So markers come by the row of their
    // first owner neighbour (the lowest row holding one), then by its column, then by the step
    // from it. Row bitsets tell each marker's owner row at once; the few markers of one owner
    // row are then sorted.
    const Row* own = own_.data() + 1;          // own[y] is row y; rows -1 and boardHeight are empty
    const Row* markers = markers_.data() + 1;  // empty from row -1 up to boardHeight
    auto touching = [&](int y) { return corner_ ? own[y] | own[y] << 1 | own[y] >> 1 : own[y]; };
    auto beside = [&](int y) { return own[y] << 1 | own[y] >> 1; };
    std::array<int, 3 * Board::kMaxSide> batch;
    const int rowHigh = std::min(markerHigh_ + 1, boardHeight - 1);
    for (int row = std::max(markerLow_ - 1, 0); row <= rowHigh; ++row) {
        // The markers whose first owner is in this row, keyed by the owner's column and step:
        // those above it (in row + 1), beside it, below it (in row - 1, having none lower or
        // beside).
        const Row above = markers[row + 1] & touching(row);
        const Row besideIt = markers[row] & ~touching(row - 1) & beside(row);
        const Row below =
            row > 0 ? markers[row - 1] & ~touching(row - 2) & ~beside(row - 1) : Row{0};
        const Row owners = own[row];
        auto owned = [&](int x) { return static_cast<unsigned>(x) < 64 && (owners >> x & 1) != 0; };
        int* end = batch.data();
        auto add = [&](int ownerX, int step, int x, int y) {
            *end++ = (ownerX * 8 + step) << 12 | y << 6 | x;
        };
        for (Row bits = above; bits != 0; bits &= bits - 1) {
            const int x = std::countr_zero(bits);
            if (corner_ && owned(x - 1)) {
                add(x - 1, 6, x, row + 1);  // up-right
            } else if (owned(x)) {
                add(x, 2, x, row + 1);  // up
            } else {
                add(x + 1, 4, x, row + 1);  // up-left
            }
        }
        for (Row bits = besideIt; bits != 0; bits &= bits - 1) {
            const int x = std::countr_zero(bits);
            if (owned(x - 1)) {
                add(x - 1, 1, x, row);  // right
            } else {
                add(x + 1, 0, x, row);  // left
            }
        }
        for (Row bits = below; bits != 0; bits &= bits - 1) {
            const int x = std::countr_zero(bits);
            if (corner_ && owned(x - 1)) {
                add(x - 1, 7, x, row - 1);  // down-right
            } else if (owned(x)) {
                add(x, 3, x, row - 1);  // down
            } else {
                add(x + 1, 5, x, row - 1);  // down-left
            }
        }
        SortFew(batch.data(), end);
        for (const int* entry = batch.data(); entry != end; ++entry) {
            if (visit(*entry & 63, *entry >> 6 & 63)) {
                return;
            }
        }
    }
}

void BotSearch::FindCells(const Board& board, int player, const Cells& selection) {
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

}  // namespace ZoneControl::Model
