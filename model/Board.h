#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace ZoneControl::Model {

// A board cell: origin at the lower left, x to the right, y up.
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
using Cells = std::vector<Cell>;

// An upright rectangle of cells: its lower-left cell and its side lengths.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// What a placement does to other players' cells under it. The player's own cells stay his in
// every mode; free cells always become his.
enum class FillMode {
    KeepOther,     // other players' cells stay theirs
    ClearOther,    // other players' cells become free
    ReplaceOther,  // other players' cells become the placing player's
};

// Which covered cells make a placement illegal.
struct PlacementRules {
    bool checkTheir = false;  // the player's own cells
    bool checkOther = false;  // other players' cells
    // Whether a cell touching the territory only by a corner counts as a growth cell.
    bool cornerTouch = false;
    friend bool operator==(const PlacementRules&, const PlacementRules&) = default;
};

// Whether the target has a popcount instruction for sure.
#if defined(__POPCNT__) || defined(__wasm__)
inline constexpr bool kPopcountInstruction = true;
#else
inline constexpr bool kPopcountInstruction = false;
#endif

// The owner of every cell (none or a player index), kept as one bitset word per row and
// player: every query the match asks is a few word operations per row.
class Board {
public:
    static constexpr int kMaxSide = 64;
    static constexpr int kMaxPlayers = 4;
    static constexpr int kNone = -1;
    static_assert(kMaxPlayers == 4, "OccupiedRow joins four players' rows");
    using Row = std::uint64_t;

    Board() = default;
    // Sides outside 0..kMaxSide are clamped into it.
    Board(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(Cell cell) const {
        return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_;
    }
    bool Contains(const Rect& rect) const;

    // kNone for a free cell or one off the board.
    int Owner(Cell cell) const;
    // Off-board cells and owners outside kNone..kMaxPlayers-1 are ignored; kNone frees it.
    void SetOwner(Cell cell, int owner);
    void Clear();
    // Gives the player every cell whose bit is set in `cells` (bits past the width are
    // ignored), taking them from anyone else; the row's other cells keep their owners.
    void AddToRow(int player, int y, Row cells);

    // Bit x of a row is the cell (x, y). Rows off the board are empty.
    Row PlayerRow(int player, int y) const {
        if (!ValidPlayer(player) || y < 0 || y >= height_) {
            return 0;
        }
        return rows_[static_cast<std::size_t>(player)][static_cast<std::size_t>(y)];
    }
    // Every row of the player, y from 0; empty for a player outside 0..kMaxPlayers-1.
    std::span<const Row> PlayerRows(int player) const {
        if (!ValidPlayer(player)) {
            return {};
        }
        return rows_[static_cast<std::size_t>(player)];
    }
    Row OccupiedRow(int y) const {
        if (y < 0 || y >= height_) {
            return 0;
        }
        const std::size_t at = static_cast<std::size_t>(y);
        return rows_[0][at] | rows_[1][at] | rows_[2][at] | rows_[3][at];
    }
    Row FreeRow(int y) const { return RowMask() & ~OccupiedRow(y); }
    // The free side neighbours of the player's cells in row y; with `cornerTouch` the free
    // corner neighbours too.
    Row GrowthRow(int player, int y) const { return GrowthRow(player, y, false); }
    Row GrowthRow(int player, int y, bool cornerTouch) const;
    Row RowMask() const { return width_ >= 64 ? ~Row{0} : (Row{1} << width_) - 1; }

    // Cells set in a row: the popcount instruction where the target surely has one (WebAssembly
    // always does), else a bit trick, so no target needs it. GCC turns the trick into the
    // instruction in code compiled for popcnt (see CpuFeatures.h), and std::popcount would be
    // a library call without it.
    static int CountBits(Row row) {
        if constexpr (kPopcountInstruction) {
            return std::popcount(row);
        } else {
            row = row - (row >> 1 & 0x5555555555555555ULL);
            row = (row & 0x3333333333333333ULL) + (row >> 2 & 0x3333333333333333ULL);
            row = (row + (row >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
            return static_cast<int>(row * 0x0101010101010101ULL >> 56);
        }
    }

    // A digest of every owner, kept by every change: boards with the same owners have the same
    // version and any change of an owner changes it (but for a chance of one in 2^64). Unlike a
    // change count, a copy, or another board made where one lay, can't pass for a board seen
    // before with other owners, so a cache keyed by it needs no more than this word.
    std::uint64_t Version() const { return version_; }

    int Count(int player) const;
    int CountFree() const;
    // No cell is free (a board without cells too): a turn can gain no free cell, whatever it
    // rolls.
    bool Full() const;

    // Cells in row order: y up from 0, x right within a row.
    Cells FreeCells() const;
    Cells PlayerCells(int player) const;
    // The free side neighbours of the player's cells, each once, in the order the board marks
    // them: the player's cells in row order, each with its sides left, right, up, down, and
    // with `cornerTouch` then its corners up-left, down-left, up-right, down-right.
    Cells GrowthCells(int player) const { return GrowthCells(player, false); }
    Cells GrowthCells(int player, bool cornerTouch) const;

    // Whether the player may lay `rect` there: on the board, covering one of his growth cells
    // (corner ones too under the rules' cornerTouch), and covering none of the cells the rules
    // forbid.
    bool IsLegal(const Rect& rect, int player, const PlacementRules& rules) const;
    // Whether any cell of `rect` (which must be on the board) is one the rules forbid.
    bool Blocked(const Rect& rect, int player, const PlacementRules& rules) const;

    // Lays `rect` (cells off the board are left out) for the player; returns the cells that
    // changed owner.
    int Fill(const Rect& rect, int player, FillMode mode);

    friend bool operator==(const Board&, const Board&) = default;

private:
    static Row Span(int x, int width);
    // Fill's body, run on the path the processor allows.
    int FillRows(const Rect& rect, int player, FillMode mode);
    static bool ValidPlayer(int player) { return player >= 0 && player < kMaxPlayers; }
    // What one row adds to the version: 0 for an empty row, else a mix of the row and its place.
    static std::uint64_t VersionTerm(int player, int y, Row row);
    // Every change of a row goes through here, so the version follows it.
    void SetRow(int player, int y, Row row);

    int width_ = 0;
    int height_ = 0;
    // rows_[player][y]
    std::array<std::vector<Row>, kMaxPlayers> rows_;
    // The XOR of every row's VersionTerm.
    std::uint64_t version_ = 0;
};

}  // namespace ZoneControl::Model
