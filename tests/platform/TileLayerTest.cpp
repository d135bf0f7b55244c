#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace Platform {
namespace {

std::vector<CellPos> SetCells(const TileLayer& layer) {
    std::vector<CellPos> cells;
    layer.ForEachTile([&](CellPos cell, TileRef) { cells.push_back(cell); });
    return cells;
}

// A layer filled as an area holds what the same cells set one by one hold, in one change.
TEST(TileLayerTest, FillAreaIsOneChangeOfTheCellsSetOneByOne) {
    const Tile a{};
    const Tile b{};
    TileLayer byCell;
    TileLayer byArea;
    byCell.SetTile({-1, 0, 0}, &b);
    byArea.SetTile({-1, 0, 0}, &b);
    for (int y = 2; y < 5; ++y) {
        for (int x = -2; x < 3; ++x) {
            byCell.SetTile({x, y, 0}, &a);
        }
    }
    const std::uint64_t before = byArea.version();
    byArea.FillArea({{-2, 2, 0}, {3, 5, 1}}, &a);

    EXPECT_EQ(SetCells(byArea), SetCells(byCell));
    EXPECT_EQ(byArea.usedCellCount(), 16u);
    EXPECT_EQ(byArea.GetTile({2, 4, 0}), &a);
    EXPECT_EQ(byArea.GetTile({-1, 0, 0}), &b);
    EXPECT_EQ(byArea.version(), before + 1);
    CellBounds changed;
    ASSERT_TRUE(byArea.ChangedSince(before, changed));
    EXPECT_EQ(changed, (CellBounds{{-2, 2, 0}, {3, 5, 1}}));

    // Clearing counts only cells that held a tile; a fill that changes nothing is no change.
    byArea.FillArea({{-1, -1, 0}, {1, 3, 1}}, nullptr);
    EXPECT_EQ(byArea.usedCellCount(), 13u);
    EXPECT_EQ(byArea.GetTile({-1, 0, 0}), nullptr);
    const std::uint64_t cleared = byArea.version();
    byArea.FillArea({{-1, -1, 0}, {1, 3, 1}}, nullptr);
    byArea.FillArea({{0, 0, 0}, {0, 5, 1}}, &a);
    EXPECT_EQ(byArea.version(), cleared);
}

// The dense block grows with slack; none of it is seen as a cell.
TEST(TileLayerTest, CellsSetInAnyOrderReadBackExactlyInRowOrder) {
    const Tile a{};
    TileLayer layer;
    const std::vector<CellPos> order{{5, 5, 0}, {-3, 7, 0}, {9, -4, 0}, {0, 0, 0}, {6, 5, 0}};
    for (CellPos cell : order) {
        layer.SetTile(cell, &a);
    }
    EXPECT_EQ(SetCells(layer),
              (std::vector<CellPos>{{9, -4, 0}, {0, 0, 0}, {5, 5, 0}, {6, 5, 0}, {-3, 7, 0}}));
    EXPECT_EQ(layer.usedCellCount(), order.size());
    EXPECT_EQ(layer.GetUsedBounds(), (CellBounds{{-3, -4, 0}, {10, 8, 1}}));
}

}  // namespace
}  // namespace Platform
