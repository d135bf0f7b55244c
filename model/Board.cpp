/*
 * Keeps the owner of each cell as bits in per-player row words, so placing, counting and neighbour
 * questions become shifts and masks. Edits to single cells, rows and rectangles all pass through
 * SetRow, which updates the version digest together with the word. They also take a cell's bit
 * from the other players when giving it to one, so no cell has two owners. The queries build on
 * PlayerRow, OccupiedRow and FreeRow, which read rows off the board as empty or without free
 * cells, so looking one row above or below needs no edge case.
 */
#include "model/Board.h"

#include <algorithm>
#include <bit>

#include "model/CpuFeatures.h"

namespace ZoneControl::Model {

Board::Board(int width, int height)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)) {
    for (std::vector<Row>& rows : rows_) {
        rows.assign(static_cast<std::size_t>(height_), 0);
    }
}

// Needs x in 0..63, since shifting a 64-bit word by 64 or more, or by a negative count, is
// undefined; the full-width case is split off for the same reason. Span(2, 3) is 0b111 << 2, the
// cells x = 2, 3 and 4.
Board::Row Board::Span(int x, int width) {
    const Row ones = width >= 64 ? ~Row{0} : (Row{1} << width) - 1;
    return ones << x;
}

bool Board::Contains(const Rect& rect) const {
    return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
           rect.x <= width_ - rect.width && rect.y <= height_ - rect.height;
}

std::uint64_t Board::VersionTerm(int player, int y, Row row) {
    if (row == 0) {
        return 0;  // so an empty board's version is 0 whatever its size
    }
    // The splitmix64 finaliser over the row and a distinct odd multiple per place.
    std::uint64_t z =
        row ^ (static_cast<std::uint64_t>(player * kMaxSide + y) + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Does no range check: callers pass a valid player and row.
void Board::SetRow(int player, int y, Row row) {
    Row& old = rows_[static_cast<std::size_t>(player)][static_cast<std::size_t>(y)];
    if (old != row) {
        // XOR removes the old row's term and adds the new one, so the digest follows without a
        // rescan. It must run before the word is overwritten.
        version_ ^= VersionTerm(player, y, old) ^ VersionTerm(player, y, row);
        old = row;
    }
}

int Board::Owner(Cell cell) const {
    if (!Contains(cell)) {
        return kNone;
    }
    const Row bit = Row{1} << cell.x;
    for (int player = 0; player < kMaxPlayers; ++player) {
        if (rows_[static_cast<std::size_t>(player)][static_cast<std::size_t>(cell.y)] & bit) {
            return player;
        }
    }
    return kNone;
}

void Board::SetOwner(Cell cell, int owner) {
    if (!Contains(cell) || owner < kNone || owner >= kMaxPlayers) {
        return;
    }
    const Row bit = Row{1} << cell.x;
    for (int player = 0; player < kMaxPlayers; ++player) {
        const Row row = PlayerRow(player, cell.y);
        // With kNone no player matches, so the bit is cleared for all four and the cell becomes
        // free.
        SetRow(player, cell.y, player == owner ? row | bit : row & ~bit);
    }
}

void Board::Clear() {
    for (std::vector<Row>& rows : rows_) {
        std::fill(rows.begin(), rows.end(), Row{0});
    }
    // The rows were emptied without SetRow; 0 is the XOR of the terms of empty rows.
    version_ = 0;
}

void Board::AddToRow(int player, int y, Row cells) {
    if (!ValidPlayer(player) || y < 0 || y >= height_) {
        return;
    }
    // Bits past the width would otherwise be stored and then counted by Count.
    cells &= RowMask();
    for (int p = 0; p < kMaxPlayers; ++p) {
        const Row row = PlayerRow(p, y);
        SetRow(p, y, p == player ? row | cells : row & ~cells);
    }
}

Board::Row Board::GrowthRow(int player, int y, bool cornerTouch) const {
    const Row own = PlayerRow(player, y);
    const Row below = PlayerRow(player, y - 1);
    const Row above = PlayerRow(player, y + 1);
    // Own cells 0b0100 give side neighbours 0b1010. A bit shifted past the board's width is
    // dropped by the FreeRow mask below.
    Row near = (own << 1) | (own >> 1) | below | above;
    if (cornerTouch) {
        const Row both = below | above;
        near |= (both << 1) | (both >> 1);
    }
    return near & FreeRow(y);
}

int Board::Count(int player) const {
    return RunFor(CpuFeatures::Detected(), [&] {
        int count = 0;
        for (int y = 0; y < height_; ++y) {
            count += CountBits(PlayerRow(player, y));
        }
        return count;
    });
}

int Board::CountFree() const {
    return RunFor(CpuFeatures::Detected(), [&] {
        int count = 0;
        for (int y = 0; y < height_; ++y) {
            count += CountBits(FreeRow(y));
        }
        return count;
    });
}

bool Board::Full() const {
    for (int y = 0; y < height_; ++y) {
        if (FreeRow(y) != 0) {
            return false;
        }
    }
    return true;
}

namespace {

void AppendRow(Cells& cells, Board::Row row, int y) {
    while (row != 0) {
        cells.push_back(Cell{std::countr_zero(row), y});
        // Clears the lowest set bit, so 0b1010 yields x = 1, then x = 3.
        row &= row - 1;
    }
}

}  // namespace

Cells Board::FreeCells() const {
    Cells cells;
    for (int y = 0; y < height_; ++y) {
        AppendRow(cells, FreeRow(y), y);
    }
    return cells;
}

Cells Board::PlayerCells(int player) const {
    Cells cells;
    for (int y = 0; y < height_; ++y) {
        AppendRow(cells, PlayerRow(player, y), y);
    }
    return cells;
}

Cells Board::GrowthCells(int player, bool cornerTouch) const {
    Cells cells;
    if (!ValidPlayer(player)) {
        return cells;
    }
    // Growth cells not listed yet, row by row; listing one clears its bit.
    std::vector<Row> left(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        left[static_cast<std::size_t>(y)] = GrowthRow(player, y, cornerTouch);
    }
    auto take = [&](int x, int y) {
        // Neighbours of edge cells can lie off the board; this must come before the shift and the
        // index, which need values in range.
        if (x < 0 || y < 0 || y >= height_ || x >= width_) {
            return;
        }
        Row& row = left[static_cast<std::size_t>(y)];
        const Row bit = Row{1} << x;
        if (row & bit) {
            // A growth cell shared by two own cells is listed at its first touch only: with (0, 0)
            // and (2, 0) owned, a free (1, 0) comes as the right side of the first.
            row &= ~bit;
            cells.push_back(Cell{x, y});
        }
    };
    for (int y = 0; y < height_; ++y) {
        Row own = PlayerRow(player, y);
        while (own != 0) {
            const int x = std::countr_zero(own);
            own &= own - 1;
            take(x - 1, y);
            take(x + 1, y);
            take(x, y + 1);
            take(x, y - 1);
            if (cornerTouch) {
                take(x - 1, y + 1);
                take(x - 1, y - 1);
                take(x + 1, y + 1);
                take(x + 1, y - 1);
            }
        }
    }
    return cells;
}

bool Board::Blocked(const Rect& rect, int player, const PlacementRules& rules) const {
    if (!rules.checkTheir && !rules.checkOther) {
        return false;
    }
    const Row span = Span(rect.x, rect.width);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const Row own = PlayerRow(player, y);
        Row forbidden = rules.checkTheir ? own : 0;
        if (rules.checkOther) {
            forbidden |= OccupiedRow(y) & ~own;
        }
        if (forbidden & span) {
            return true;
        }
    }
    return false;
}

bool Board::IsLegal(const Rect& rect, int player, const PlacementRules& rules) const {
    // Contains has to pass before Blocked, whose Span relies on a rectangle on the board. A player
    // without cells has no growth cells, so no place is legal for him here.
    if (!ValidPlayer(player) || !Contains(rect) || Blocked(rect, player, rules)) {
        return false;
    }
    const Row span = Span(rect.x, rect.width);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        if (GrowthRow(player, y, rules.cornerTouch) & span) {
            return true;
        }
    }
    return false;
}

int Board::Fill(const Rect& rect, int player, FillMode mode) {
    return RunFor(CpuFeatures::Detected(), [&] { return FillRows(rect, player, mode); });
}

int Board::FillRows(const Rect& rect, int player, FillMode mode) {
    if (!ValidPlayer(player) || rect.width <= 0 || rect.height <= 0) {
        return 0;
    }
    const int x0 = std::max(rect.x, 0);
    // Summed in long long, as x + width may overflow int. An x of -2 with width 5 is clipped to
    // the columns 0 to 2.
    const int x1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(rect.x) + rect.width, width_));
    const int y0 = std::max(rect.y, 0);
    const int y1 = static_cast<int>(
        std::min<long long>(static_cast<long long>(rect.y) + rect.height, height_));
    if (x0 >= x1 || y0 >= y1) {
        return 0;
    }
    const Row span = Span(x0, x1 - x0);
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
        const Row own = PlayerRow(player, y);
        // Both masks are taken before any row changes; read after the others' cells are cleared,
        // those would look free and be counted twice. For a row span with 2 free, 1 own and 3
        // other cells, KeepOther adds 2 to the result, and the other two modes add 5.
        const Row other = OccupiedRow(y) & ~own & span;
        const Row free = FreeRow(y) & span;
        Row gained = free;
        if (mode == FillMode::ReplaceOther) {
            gained |= other;
        }
        // Both remaining modes take the cells from their owners; only ReplaceOther has put them
        // into the gained cells, so under ClearOther they end up free.
        if (mode != FillMode::KeepOther) {
            for (int p = 0; p < kMaxPlayers; ++p) {
                if (p != player) {
                    SetRow(p, y, PlayerRow(p, y) & ~other);
                }
            }
            changed += CountBits(other);
        }
        SetRow(player, y, own | gained);
        changed += CountBits(free);
    }
    return changed;
}

}  // namespace ZoneControl::Model
