/*
 * Writes tile layers while noting which cells hold which tile, so a few cells can be listed or
 * wiped without a scan. A cell write or tint first asks whether the record still matches the
 * layer, then changes the layer and takes over its new version. On a layer that does not match,
 * the write goes through but the record stays unknown until a clear starts it afresh.
 */
#include "board/LayerCells.h"

#include <algorithm>
#include <bit>

namespace Orvel::MultiMap {

using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;

void LayerCells::Clear(TileLayer* layer) {
    if (!layer) {
        return;
    }
    if (Knows(layer)) {
        // Every cell the layer holds is known: clearing them leaves it empty, and a layer
        // already empty is left as it is (without a walk over the record).
        for (int y = 0; y < kSide && layer->usedCellCount() > 0; ++y) {
            for (Row& bits = rows_[static_cast<std::size_t>(y)]; bits != 0; bits &= bits - 1) {
                layer->SetTile(CellPos{std::countr_zero(bits), y, 0}, nullptr);
            }
        }
    } else {
        layer->ClearAllTiles();
        rows_.fill(0);
    }
    layer_ = layer;
    version_ = layer->version();
}

void LayerCells::Set(TileLayer* layer, CellPos cell, TileRef tile) {
    if (!layer) {
        return;
    }
    // Asked before the write, because the write may change the layer's version and the record
    // would then no longer match.
    const bool knew = Knows(layer);
    layer->SetTile(cell, tile);
    if (!knew) {
        return;
    }
    if (cell.z != 0 || cell.x < 0 || cell.y < 0 || cell.x >= kSide || cell.y >= kSide) {
        layer_ = nullptr;  // a cell past the record: the layer is scanned from now on
        return;
    }
    const Row bit = Row{1} << cell.x;
    Row& row = rows_[static_cast<std::size_t>(cell.y)];
    row = tile ? row | bit : row & ~bit;
    if (tiles_.empty()) {
        tiles_.resize(static_cast<std::size_t>(kSide) * kSide);
    }
    tiles_[static_cast<std::size_t>(cell.y * kSide + cell.x)] = tile;
    version_ = layer->version();
}

void LayerCells::Tint(TileLayer* layer, Platform::Color color) {
    if (!layer) {
        return;
    }
    const bool knew = Knows(layer);
    layer->color(color);
    if (knew) {
        version_ = layer->version();
    }
}

std::vector<CellPos> LayerCells::CellsOf(TileRef tile, IntPair size) const {
    std::vector<CellPos> cells;
    if (!tile) {
        return cells;
    }
    const int height = std::min(size.y, kSide);
    // One bit per column below size.x: 3 gives 0b111. Full width is a case of its own because
    // shifting a 64-bit value by 64 is undefined.
    const Row inside = size.x <= 0 ? 0 : size.x >= kSide ? ~Row{0} : (Row{1} << size.x) - 1;
    for (int y = 0; y < height; ++y) {
        for (Row bits = rows_[static_cast<std::size_t>(y)] & inside; bits != 0; bits &= bits - 1) {
            const int x = std::countr_zero(bits);
            if (tiles_[static_cast<std::size_t>(y * kSide + x)] == tile) {
                cells.push_back(CellPos{x, y, 0});
            }
        }
    }
    return cells;
}

}  // namespace Orvel::MultiMap
