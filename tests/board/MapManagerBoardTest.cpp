// The territory layer is a view of the board's model Board: after every placement, in every
// fill mode, the layer shows exactly what the same moves do to a Board played on its own.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "model/Board.h"
#include "model/BoardText.h"

namespace {

using namespace BoardTest;
using ZoneControl::Model::Board;
using ZoneControl::Model::Cell;
using ZoneControl::Model::FillMode;
using ZoneControl::Model::Rect;
using ZoneControl::Model::Testing::ToText;

class MapManagerBoardTest : public BoardFixture {
protected:
    // The layer's board cells as text, tiles[i] drawn as player i.
    std::vector<std::string> LayerText() const {
        Board board(map->mapSize.x, map->mapSize.y);
        for (int y = 0; y < board.Height(); ++y) {
            for (int x = 0; x < board.Width(); ++x) {
                const TileRef tile = map->layer_players->GetTile({x, y, 0});
                for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
                    if (tile && tile == tiles[static_cast<std::size_t>(i)]) {
                        board.SetOwner({x, y}, i);
                    }
                }
            }
        }
        return ToText(board);
    }

    // The board's model as text in the same numbering, whatever its own player numbers are.
    std::vector<std::string> ModelText() const {
        const Board* model = map->ModelBoard();
        if (!model) {
            return {"no model board"};
        }
        Board board(model->Width(), model->Height());
        for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
            const int player = map->ModelPlayer(tiles[static_cast<std::size_t>(i)]);
            for (Cell cell : model->PlayerCells(player)) {
                board.SetOwner(cell, i);
            }
        }
        return ToText(board);
    }

    Platform::Tile tileC{"C"};
    std::array<TileRef, 3> tiles{&tileA, &tileB, &tileC};
};

TEST_F(MapManagerBoardTest, TerritoryLayerShowsTheBoardAfterPlacementsInEveryFillMode) {
    struct Mode {
        const char* name;
        bool clearOther;
        bool replaceOther;
        FillMode mode;
    };
    const Mode modes[] = {
        {"keep", false, false, FillMode::KeepOther},
        {"clear", true, false, FillMode::ClearOther},
        {"replace", false, true, FillMode::ReplaceOther},
        {"replace wins over clear", true, true, FillMode::ReplaceOther},
    };
    struct Placement {
        int player;
        CellPos coord;
        IntPair direction;
        IntPair size;
    };
    // Corners first, then rectangles over each other's cells, one reaching off the board.
    const Placement placements[] = {
        {0, {0, 0, 0}, {1, 1}, {4, 3}},     {1, {14, 14, 0}, {-1, -1}, {5, 6}},
        {2, {14, 0, 0}, {-1, 1}, {6, 6}},   {0, {3, 2, 0}, {1, 1}, {6, 5}},
        {1, {10, 10, 0}, {-1, -1}, {4, 6}}, {2, {12, 3, 0}, {1, 1}, {6, 2}},
        {0, {8, 4, 0}, {1, 1}, {2, 9}},
    };
    for (const Mode& mode : modes) {
        map->layer_players->ClearAllTiles();
        Board expected(15, 15);
        for (const Placement& placement : placements) {
            const Cells cells =
                map->AddSelection(placement.coord, placement.direction, placement.size);
            map->FillPlayerSelection(tiles[static_cast<std::size_t>(placement.player)],
                                     mode.clearOther, mode.replaceOther);
            int minX = cells[0].x, minY = cells[0].y;
            for (CellPos cell : cells) {
                minX = std::min(minX, cell.x);
                minY = std::min(minY, cell.y);
            }
            expected.Fill(Rect{minX, minY, placement.size.x, placement.size.y}, placement.player,
                          mode.mode);
            ASSERT_EQ(LayerText(), ToText(expected)) << mode.name;
            ASSERT_EQ(ModelText(), ToText(expected)) << mode.name;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(map->GetCountPlayerTileByBase(tiles[static_cast<std::size_t>(i)]),
                          expected.Count(i))
                    << mode.name;
            }
        }
        // A cell painted straight into the layer is read back before the next placement.
        Paint(map->layer_players, {{7, 7, 0}}, &tileC);
        expected.SetOwner({7, 7}, 2);
        map->AddSelection({6, 6, 0}, {1, 1}, {3, 3});
        map->FillPlayerSelection(&tileA, mode.clearOther, mode.replaceOther);
        expected.Fill(Rect{6, 6, 3, 3}, 0, mode.mode);
        EXPECT_EQ(LayerText(), ToText(expected)) << mode.name;
        EXPECT_EQ(ModelText(), ToText(expected)) << mode.name;
    }
}

// More territories than a model board holds: the layer alone answers, as it always did.
TEST_F(MapManagerBoardTest, AFifthTerritoryLeavesTheLayerToAnswer) {
    Platform::Tile tileD{"D"};
    Platform::Tile tileE{"E"};
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    Paint(map->layer_players, {{2, 0, 0}}, &tileB);
    Paint(map->layer_players, {{4, 0, 0}, {1, 1, 0}}, &tileC);
    Paint(map->layer_players, {{6, 0, 0}}, &tileD);
    ASSERT_NE(map->ModelBoard(), nullptr);
    Paint(map->layer_players, {{8, 0, 0}}, &tileE);
    EXPECT_EQ(map->ModelBoard(), nullptr);

    EXPECT_EQ(map->GetOther(&tileA),
              (Cells{{2, 0, 0}, {4, 0, 0}, {1, 1, 0}, {6, 0, 0}, {8, 0, 0}}));
    EXPECT_EQ(map->GetCountPlayerTileByBase(&tileC), 2);
    map->AddSelection({0, 0, 0}, {1, 1}, {3, 1});
    EXPECT_TRUE(map->CheckSelectionContainsTiles(&tileB));
    EXPECT_EQ(map->SelectionGain(&tileA, true), 2);
    map->FillPlayerSelection(&tileA, false, true);
    EXPECT_EQ(map->GetTheir(&tileA), (Cells{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    // Once the fifth is gone the board holds the layer again.
    map->layer_players->SetTile({8, 0, 0}, nullptr);
    ASSERT_NE(map->ModelBoard(), nullptr);
    EXPECT_EQ(map->ModelBoard()->Count(map->ModelPlayer(&tileA)), 3);
}

}  // namespace
