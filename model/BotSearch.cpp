#include "model/BotSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace ZoneControl::Model {
namespace {

using Row = Board::Row;

Row Ones(int count) {
    return count <= 0 ? 0 : count >= 64 ? ~Row{0} : (Row{1} << count) - 1;
}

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
    const Cells& offsets = Find(board, player, selection, rules);
    const std::optional<int> index = DrawIndex(static_cast<int>(offsets.size()), random);
    if (!index) {
        return std::nullopt;
    }
    return offsets[static_cast<std::size_t>(*index)];
}

const Cells& BotSearch::Find(const Board& board, int player, const Cells& selection,
                             const PlacementRules& rules) {
    offsets_.clear();
    const int height = board.Height();
    const Row rowMask = board.RowMask();
    Row anyGrowth = 0;
    for (int y = 0; y < height; ++y) {
        own_[static_cast<std::size_t>(y)] = board.PlayerRow(player, y);
        occupied_[static_cast<std::size_t>(y)] = board.OccupiedRow(y);
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y);
        const Row own = own_[at];
        Row near = (own << 1) | (own >> 1);
        near |= y > 0 ? own_[at - 1] : 0;
        near |= y + 1 < height ? own_[at + 1] : 0;
        growth_[at] = near & rowMask & ~occupied_[at];
        anyGrowth |= growth_[at];
        forbidden_[at] =
            (rules.checkTheir ? own : 0) | (rules.checkOther ? occupied_[at] & ~own : 0);
    }
    noGrowth_ = anyGrowth == 0;
    if (noGrowth_ || selection.empty()) {
        return offsets_;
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
        const long long area = boxWidth * boxHeight;
        covered_.assign(static_cast<std::size_t>(area), 0);
        long long distinct = 0;
        for (Cell cell : selection) {
            char& flag =
                covered_[static_cast<std::size_t>((cell.y - minY) * boxWidth + (cell.x - minX))];
            distinct += flag ? 0 : 1;
            flag = 1;
        }
        filled = distinct == area;
    }
    if (filled) {
        FindBox(board, selection, static_cast<int>(minX), static_cast<int>(minY),
                static_cast<int>(boxWidth), static_cast<int>(boxHeight));
    } else {
        FindCells(board, player, selection);
    }
    return offsets_;
}

void BotSearch::FindBox(const Board& board, const Cells& selection, int minX, int minY, int width,
                        int height) {
    const int boardWidth = board.Width();
    const int boardHeight = board.Height();
    if (width > boardWidth || height > boardHeight) {
        return;
    }
    // anchors_[y0] bit x0: the box with its lower-left cell at (x0, y0) is on the board, covers
    // a growth cell and no forbidden cell.
    const int anchorRows = boardHeight - height + 1;
    const Row anchorMask = Ones(boardWidth - width + 1);
    int remaining = 0;
    for (int y0 = 0; y0 < anchorRows; ++y0) {
        Row forbidden = 0;
        Row growth = 0;
        for (int y = y0; y < y0 + height; ++y) {
            forbidden |= forbidden_[static_cast<std::size_t>(y)];
            growth |= growth_[static_cast<std::size_t>(y)];
        }
        Row clear = ~forbidden;
        Row touches = growth;
        for (int k = 1; k < width; ++k) {
            clear &= ~forbidden >> k;
            touches |= growth >> k;
        }
        const Row anchors = clear & touches & anchorMask;
        anchors_[static_cast<std::size_t>(y0)] = anchors;
        remaining += anchors != 0 ? std::popcount(anchors) : 0;
    }
    if (remaining == 0) {
        return;
    }
    // The cells each anchor row's boxes cover within a row.
    for (int y0 = 0; y0 < anchorRows; ++y0) {
        const Row anchors = anchors_[static_cast<std::size_t>(y0)];
        Row covered = anchors;
        for (int k = 1; k < width; ++k) {
            covered |= anchors << k;
        }
        spans_[static_cast<std::size_t>(y0)] = covered;
    }

    // The growth cells some legal anchor covers, keyed by their place in GrowthCells order:
    // the first of the player's cells, in row order, that has it as a side neighbour (below,
    // left, right, above), then that side's rank (left, right, up, down).
    order_.clear();
    for (int y = 0; y < boardHeight; ++y) {
        Row reach = 0;
        for (int y0 = std::max(0, y - height + 1); y0 <= std::min(y, anchorRows - 1); ++y0) {
            reach |= spans_[static_cast<std::size_t>(y0)];
        }
        Row markers = growth_[static_cast<std::size_t>(y)] & reach;
        while (markers != 0) {
            const int x = std::countr_zero(markers);
            markers &= markers - 1;
            struct Producer {
                int x;
                int y;
                int side;
            };
            const Producer producers[] = {
                {x, y - 1, 2}, {x - 1, y, 1}, {x + 1, y, 0}, {x, y + 1, 3}};
            for (const Producer& producer : producers) {
                if (producer.x >= 0 && producer.x < boardWidth && producer.y >= 0 &&
                    producer.y < boardHeight &&
                    (own_[static_cast<std::size_t>(producer.y)] >> producer.x & 1) != 0) {
                    const long long rank =
                        (static_cast<long long>(producer.y) * boardWidth + producer.x) * 4 +
                        producer.side;
                    order_.push_back(rank << 12 | static_cast<long long>(y) << 6 | x);
                    break;
                }
            }
        }
    }
    std::sort(order_.begin(), order_.end());

    for (long long entry : order_) {
        const int markerX = static_cast<int>(entry & 63);
        const int markerY = static_cast<int>(entry >> 6 & 63);
        for (Cell cell : selection) {
            const int x0 = markerX - (cell.x - minX);
            const int y0 = markerY - (cell.y - minY);
            if (x0 < 0 || y0 < 0 || y0 >= anchorRows) {
                continue;
            }
            Row& anchors = anchors_[static_cast<std::size_t>(y0)];
            const Row bit = Row{1} << x0;
            if ((anchors & bit) == 0) {
                continue;
            }
            anchors &= ~bit;
            const long long dx = static_cast<long long>(x0) - minX;
            const long long dy = static_cast<long long>(y0) - minY;
            if (FitsInt(dx) && FitsInt(dy)) {
                offsets_.push_back(Cell{static_cast<int>(dx), static_cast<int>(dy)});
            }
            if (--remaining == 0) {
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
    for (Cell marker : board.GrowthCells(player)) {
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
