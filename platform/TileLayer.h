#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tile.h"

namespace Platform {

// Cells from `min` (included) to `max` (excluded) on x and y.
struct CellBounds {
    CellPos min;
    CellPos max;

    bool operator==(const CellBounds&) const = default;
    int width() const { return max.x - min.x; }
    int height() const { return max.y - min.y; }
    bool Contains(CellPos cell) const {
        return cell.x >= min.x && cell.x < max.x && cell.y >= min.y && cell.y < max.y;
    }
};

// A 2D tile layer over its parent's Grid: each cell holds a tile or nothing. Reading any
// cell, on the layer's used area or not, is safe: an unset cell holds nothing.
class TileLayer : public Component {
public:
    TileRef GetTile(CellPos cell) const;
    bool HasTile(CellPos cell) const { return GetTile(cell) != nullptr; }
    // A null tile clears the cell.
    void SetTile(CellPos cell, TileRef tile);
    // Sets every cell of `area` (z = 0) to `tile` as one change: one version step and one
    // changed area, where a cell-by-cell fill makes one per cell.
    void FillArea(const CellBounds& area, TileRef tile);
    void ClearAllTiles();

    // One tint for the whole layer.
    Color color() const { return color_; }
    void color(Color value);

    // The smallest bounds holding every set cell (empty at the origin when none is set).
    CellBounds GetUsedBounds() const;
    std::size_t usedCellCount() const { return used_; }

    // Drawing order among layers: lower first.
    int sortingOrder = 0;

    // How a renderer marks the outer edge of the set cells, beside the tint: a tint alone
    // can vanish over cells of the same colour.
    enum class Outline : std::int32_t { None = 0, Solid = 1, Dashed = 2 };
    Outline outline = Outline::None;
    // A short text a renderer shows next to the set cells; empty shows none.
    std::string caption;

    // Grows by one on every change, so a renderer knows when to redraw.
    std::uint64_t version() const { return version_; }

    // The cells that changed after `since` (a version read earlier): true with their
    // bounding box (empty when none did), false when the layer no longer remembers that far
    // back; then anything may have changed. A tint or a clear counts as a change of every
    // cell it touched.
    bool ChangedSince(std::uint64_t since, CellBounds& changed) const;

    // A hint to renderers that cache the board: this layer changes wholesale from frame to
    // frame (a rectangle being dragged), so it is drawn over the cache, not into it.
    bool drawnEachFrame = false;

    // Every set cell in row order (y upwards, then x), for renderers and dumps.
    template <class F>
    void ForEachTile(F&& visit) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (TileRef tile = cells_[static_cast<std::size_t>(y * width_ + x)]) {
                    visit(CellPos{originX_ + x, originY_ + y, 0}, tile);
                }
            }
        }
        for (const auto& [cell, tile] : layered_) {
            visit(cell, tile);
        }
    }

private:
    void Grow(CellPos cell);
    // Bump the version and note what changed with it.
    void Changed(CellBounds area);
    void ChangedCell(CellPos cell);

    struct Change {
        std::uint64_t version = 0;
        CellBounds area;
    };
    // The new version's entry in the list, its area still to be written.
    Change& NextChange();
    // The latest changes, oldest first; those up to `forgotten_` were dropped to keep it short.
    std::vector<Change> changes_;
    std::uint64_t forgotten_ = 0;

    // Cells with z = 0 (all a board uses) sit in a dense block that grows to fit.
    std::vector<TileRef> cells_;
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<CellPos, TileRef> layered_;  // cells with z != 0
    std::size_t used_ = 0;
    Color color_ = Color::White();
    std::uint64_t version_ = 0;
};

}  // namespace Platform
