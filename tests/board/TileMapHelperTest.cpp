/*
 * Pins down the results of the tile map queries, including the order of the cells they return.
 * Each test paints tiles A and B on a fresh layer, calls the static helpers with the board size,
 * and compares whole lists, so a change of scan order fails as surely as a wrong cell. Scans run
 * row by row from y = 0, and neighbours come in the order left, right, up, down.
 */
#include "board/TileMapHelper.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace {

using Orvel::MultiMap::TileMapHelper;
using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;
using Cells = std::vector<CellPos>;

constexpr IntPair kBoard{15, 15};

class TileMapHelperTest : public ::testing::Test {
protected:
    void Paint(std::initializer_list<CellPos> cells, TileRef tile) {
        for (CellPos cell : cells) {
            layer.SetTile(cell, tile);
        }
    }

    TileLayer layer;
    Platform::Tile tileA{"A"};
    Platform::Tile tileB{"B"};
};

// The lower border belongs to the area and the upper one does not: with borders {3, 0} and {4, 6},
// the cell {3, 5} is inside while {3, 6} is outside.
TEST_F(TileMapHelperTest, CheckBoundsIsHalfOpen) {
    struct Case {
        CellPos cell;
        IntPair borderMin;
        IntPair borderMax;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}, kBoard, true},   {{15, 3, 0}, {0, 0}, kBoard, false},
        {{-1, 3, 0}, {0, 0}, kBoard, false}, {{14, 14, 0}, {0, 0}, kBoard, true},
        {{3, 15, 0}, {0, 0}, kBoard, false}, {{2, 5, 0}, {3, 0}, kBoard, false},
        {{3, 5, 0}, {3, 0}, {4, 6}, true},   {{3, 6, 0}, {3, 0}, {4, 6}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileMapHelper::checkBounds(c.cell, c.borderMin, c.borderMax), c.inside)
            << c.cell.x << "," << c.cell.y;
    }
    // The form without a lower border behaves as if that border were {0, 0}.
    EXPECT_TRUE(TileMapHelper::checkBounds({14, 14, 0}, kBoard));
    EXPECT_FALSE(TileMapHelper::checkBounds({15, 0, 0}, kBoard));
}

// A null tile means two things here: a scan for it returns nothing even on an empty board, while
// the neighbour test treats cells without a tile as its matches. The last argument adds the
// diagonals after the four sides.
TEST_F(TileMapHelperTest, ScanForNoneFindsNothingWhileNeighbourTestFindsFreeCells) {
    EXPECT_TRUE(TileMapHelper::GetAllByBase(nullptr, &layer, kBoard).empty());
    EXPECT_EQ(TileMapHelper::GetEmpty({0, 0, 0}, &layer, kBoard, false),
              (Cells{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(TileMapHelper::GetEmpty({0, 0, 0}, &layer, kBoard, true),
              (Cells{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    // A middle cell: left, right, up, down, then left+up, left+down, right+up, right+down;
    // held cells are skipped.
    Paint({{4, 5, 0}, {6, 6, 0}}, &tileA);
    EXPECT_EQ(TileMapHelper::GetEmpty({5, 5, 0}, &layer, kBoard, true),
              (Cells{{6, 5, 0}, {5, 6, 0}, {5, 4, 0}, {4, 6, 0}, {4, 4, 0}, {6, 4, 0}}));
}

// Three painted A cells must not appear: {15, 1} lies past the right edge, {2, -1} lies below the
// board, and {2, 2, 4} is on another z, where the cell at z = 0 holds B.
TEST_F(TileMapHelperTest, GetAllByBaseIsRowOrderOnTheBoardOnly) {
    Paint({{3, 2, 0}, {1, 2, 0}, {14, 0, 0}, {0, 1, 0}, {15, 1, 0}, {2, -1, 0}, {2, 2, 4}}, &tileA);
    Paint({{2, 2, 0}}, &tileB);
    EXPECT_EQ(TileMapHelper::GetAllByBase(&tileA, &layer, kBoard),
              (Cells{{14, 0, 0}, {0, 1, 0}, {1, 2, 0}, {3, 2, 0}}));
}

// {3, 3} gives its left, up and down cells, as its right is held; {4, 3} then gives right, up and
// down, as its left is held.
TEST_F(TileMapHelperTest, GetAllEmptyOrdersByTerritoryCellThenSide) {
    Paint({{3, 3, 0}, {4, 3, 0}}, &tileA);
    EXPECT_EQ(TileMapHelper::GetAllEmpty(&tileA, &layer, kBoard, false),
              (Cells{{2, 3, 0}, {3, 4, 0}, {3, 2, 0}, {5, 3, 0}, {4, 4, 0}, {4, 2, 0}}));
    // Another player's cell and the board edge are not growth cells.
    layer.ClearAllTiles();
    Paint({{0, 0, 0}}, &tileA);
    Paint({{1, 0, 0}}, &tileB);
    EXPECT_EQ(TileMapHelper::GetAllEmpty(&tileA, &layer, kBoard, false), (Cells{{0, 1, 0}}));
    // A board of size zero has no cells to scan, so even a painted tile yields nothing.
    EXPECT_TRUE(TileMapHelper::GetAllEmpty(&tileB, &layer, {0, 0}, false).empty());
}

TEST_F(TileMapHelperTest, GetNeighboursFillsTheConnectedRegionBreadthFirst) {
    // An L of A, an A cell touching it only diagonally, and a B cell beside it.
    Paint({{2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {2, 3, 0}, {2, 4, 0}, {3, 3, 0}}, &tileA);
    // Painting and then clearing leaves a free cell inside the bend of the L, which the fill must
    // neither enter nor accept as a start.
    layer.SetTile({3, 3, 0}, nullptr);
    Paint({{5, 3, 0}}, &tileA);
    Paint({{5, 2, 0}}, &tileB);
    EXPECT_EQ(TileMapHelper::GetNeighbours({2, 2, 0}, &tileA, &layer, kBoard),
              (Cells{{2, 2, 0}, {3, 2, 0}, {2, 3, 0}, {4, 2, 0}, {2, 4, 0}}));
    // Order depends on the start: from the tip of the L the fill walks down to the corner and then
    // right, so the same five cells come out in another sequence.
    EXPECT_EQ(TileMapHelper::GetNeighbours({2, 4, 0}, &tileA, &layer, kBoard),
              (Cells{{2, 4, 0}, {2, 3, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}}));
    EXPECT_TRUE(TileMapHelper::GetNeighbours({3, 3, 0}, &tileA, &layer, kBoard).empty());
    EXPECT_TRUE(TileMapHelper::GetNeighbours({5, 2, 0}, &tileA, &layer, kBoard).empty());
    EXPECT_TRUE(TileMapHelper::GetNeighbours({-1, 2, 0}, &tileA, &layer, kBoard).empty());
    // Asked for none, the fill covers the free region: here the whole board but seven cells.
    EXPECT_EQ(TileMapHelper::GetNeighbours({10, 10, 0}, nullptr, &layer, kBoard).size(),
              15u * 15u - 7u);
}

// B comes first because {2, 0} is reached before {5, 0} in row 0; the order of painting does not
// matter. A null layer gives an empty list.
TEST_F(TileMapHelperTest, GetUniqTileRefListsTilesByFirstAppearance) {
    Paint({{5, 0, 0}, {0, 3, 0}}, &tileA);
    Paint({{2, 0, 0}, {9, 9, 0}}, &tileB);
    EXPECT_EQ(TileMapHelper::GetUniqTileRef(&layer, kBoard),
              (std::vector<TileRef>{&tileB, &tileA}));
    EXPECT_TRUE(TileMapHelper::GetUniqTileRef(nullptr, kBoard).empty());
}

TEST_F(TileMapHelperTest, FindGivesEdgesAndCornersOfARectangle) {
    const Cells rectangle{{4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}};
    for (CellPos cell : rectangle) {
        layer.SetTile(cell, &tileA);
    }
    TileMapHelper::FindData found;
    found.leftList.push_back({99, 99, 0});  // stale data is replaced
    TileMapHelper::Find(rectangle, &layer, found);
    EXPECT_EQ(found.leftUp, (CellPos{4, 1, 0}));
    EXPECT_EQ(found.rightUp, (CellPos{6, 1, 0}));
    EXPECT_EQ(found.leftDown, (CellPos{4, 0, 0}));
    EXPECT_EQ(found.rightDown, (CellPos{6, 0, 0}));
    EXPECT_EQ(found.leftList, (Cells{{4, 0, 0}, {4, 1, 0}}));
    EXPECT_EQ(found.rightList, (Cells{{6, 0, 0}, {6, 1, 0}}));
    EXPECT_EQ(found.upList, (Cells{{4, 1, 0}, {5, 1, 0}, {6, 1, 0}}));
    // The board edge counts as an edge: nothing lies below row 0.
    EXPECT_EQ(found.downList, (Cells{{4, 0, 0}, {5, 0, 0}, {6, 0, 0}}));

    // One cell wide: every cell is in both side lists, and a corner with no qualifying cell
    // stays at the origin.
    layer.ClearAllTiles();
    const Cells column{{8, 3, 0}, {8, 4, 0}};
    for (CellPos cell : column) {
        layer.SetTile(cell, &tileA);
    }
    TileMapHelper::Find(column, &layer, found);
    EXPECT_EQ(found.leftList, column);
    EXPECT_EQ(found.rightList, column);
    EXPECT_EQ(found.leftUp, (CellPos{8, 4, 0}));
    EXPECT_EQ(found.rightDown, (CellPos{8, 3, 0}));
    // The same result object still holds the column, so an empty selection must also reset the
    // corners and clear the lists.
    TileMapHelper::Find({}, &layer, found);
    EXPECT_EQ(found.leftUp, (CellPos{0, 0, 0}));
    EXPECT_TRUE(found.upList.empty());
}

}  // namespace
