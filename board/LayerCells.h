#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace Orvel::MultiMap {

// The cells of a tile layer as last written through this record, kept in step by the layer's
// version: a layer changed by anyone else is no longer known, and its readers scan it. It lets
// the selection's few cells be read and cleared without a walk over the layer's whole block.
class LayerCells {
    using TileLayer = Platform::TileLayer;

public:
    static constexpr int kSide = 64;

    // Whether the record holds exactly what `layer` holds now.
    bool Knows(const TileLayer* layer) const {
        return layer && layer == layer_ && layer->version() == version_;
    }
    // Clears the layer: cell by cell when every cell it holds is known, else all at once.
    void Clear(TileLayer* layer);
    // Sets a cell of the layer, keeping the record when it knew the layer.
    void Set(TileLayer* layer, Platform::CellPos cell, Platform::TileRef tile);
    // Changes the layer's tint, which moves no cell.
    void Tint(TileLayer* layer, Platform::Color color);
    // The cells holding `tile` within `size`, in row order, as TileMapHelper::GetAllByBase.
    std::vector<Platform::CellPos> CellsOf(Platform::TileRef tile, Platform::IntPair size) const;

private:
    using Row = std::uint64_t;

    const TileLayer* layer_ = nullptr;
    std::uint64_t version_ = 0;
    // Bit x of rows_[y]: the cell (x, y, 0) holds tiles_[y * kSide + x].
    std::array<Row, kSide> rows_{};
    // Sized on the first cell set: a layer written by no one here costs no 32 KiB.
    std::vector<Platform::TileRef> tiles_;
};

}  // namespace Orvel::MultiMap
