// A bot's placement filled from its cells gives the board exactly what laying the cells as the
// selection and filling the selection gives, and a full rectangle on the board is filled without
// the selection ever being drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "model/Board.h"
#include "platform/Random.h"

namespace {

using namespace BoardTest;

// Each test plays two routes from the same starting board and compares what is left on the player
// layer.
class MapManagerFillCellsTest : public BoardFixture {
protected:
    // Puts B on (2, 2), (3, 2) and (4, 3) and A on (1, 2), so that both routes of a comparison
    // begin with the same territory and an empty selection. It must run before each route, because
    // a fill changes the player layer.
    void Start() {
        map->layer_players->ClearAllTiles();
        map->ClearSelection();
        Paint(map->layer_players, {{2, 2, 0}, {3, 2, 0}, {4, 3, 0}}, &tileB);
        Paint(map->layer_players, {{1, 2, 0}}, &tileA);
    }

    struct Territories {
        Cells a;
        Cells b;
        bool operator==(const Territories&) const = default;
    };
    Territories Now() const {
        return {CellsOf(map->layer_players, &tileA), CellsOf(map->layer_players, &tileB)};
    }
};

TEST_F(MapManagerFillCellsTest, CellsFillAsTheSelectionWouldInEveryMode) {
    struct Case {
        std::string name;
        Cells cells;
        bool drawsSelection;
    };
    // On the 15 x 15 board, x = 15 is the first column outside. The last case has four entries but
    // only three different cells: its 2 x 2 bounding box also holds four, so comparing counts
    // alone would take it for a full rectangle although (2, 3) is missing.
    const Case cases[] = {
        {"rectangle over B", MapManager::SelectionCells({4, 3, 0}, {-1, -1}, {3, 2}), false},
        {"rectangle off the board", {{13, 0, 0}, {14, 0, 0}, {15, 0, 0}}, true},
        {"L shape", {{2, 2, 0}, {3, 2, 0}, {2, 3, 0}}, true},
        {"a cell twice", {{2, 2, 0}, {2, 2, 0}, {3, 2, 0}, {3, 3, 0}}, true},
    };
    // Both flags together are left out here; the table in MapManagerTest expects the same outcome
    // for that pair as for replacing alone.
    const std::pair<bool, bool> modes[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        for (const auto& [clearOther, replaceOther] : modes) {
            SCOPED_TRACE(c.name + " clear " + std::to_string(clearOther) + " replace " +
                         std::to_string(replaceOther));
            Start();
            for (CellPos cell : c.cells) {
                map->PutSelectionCell(cell);
            }
            map->FillPlayerSelection(&tileA, clearOther, replaceOther);
            const Territories expected = Now();

            Start();
            // Taken after Start(), whose own ClearSelection() works on the same layer, so that a
            // later difference can only come from FillPlayerCells().
            const std::uint64_t selection = map->layer_selections->version();
            map->FillPlayerCells(&tileA, c.cells, clearOther, replaceOther);
            EXPECT_EQ(Now(), expected);
            EXPECT_EQ(map->layer_selections->usedCellCount(), 0u);
            EXPECT_EQ(map->layer_mask->usedCellCount(), 0u);
            // An empty layer at the end is not enough to show the shortcut was used, since a
            // selection drawn and then cleared is empty too. The version tells the two apart.
            EXPECT_EQ(map->layer_selections->version() != selection, c.drawsSelection);
        }
    }
}

// A rectangle fills as its cells do, on the board or partly off it.
TEST_F(MapManagerFillCellsTest, RectangleFillsAsItsCells) {
    // The first rectangle covers x 2 to 4 and y 2 to 3, and with it all three B cells; the second
    // covers x 13 to 15, so its last cell is off the board.
    const ZoneControl::Model::Rect rects[] = {{2, 2, 3, 2}, {13, 0, 3, 1}};
    for (const ZoneControl::Model::Rect& rect : rects) {
        for (bool replaceOther : {false, true}) {
            SCOPED_TRACE(std::to_string(rect.x) + " replace " + std::to_string(replaceOther));
            const Cells cells =
                MapManager::SelectionCells({rect.x, rect.y, 0}, {1, 1}, {rect.width, rect.height});
            Start();
            map->FillPlayerCells(&tileA, cells, false, replaceOther);
            const Territories expected = Now();
            Start();
            map->FillPlayerRect(&tileA, rect, false, replaceOther);
            EXPECT_EQ(Now(), expected);
            EXPECT_EQ(map->layer_selections->usedCellCount(), 0u);
        }
    }
}

// The bot's placement as cells is the same draw, and the same cells, as the one laid as the
// selection.
TEST_F(MapManagerFillCellsTest, ChosenPlacementIsTheOneCheckAndPlaceLays) {
    Paint(map->layer_players, {{5, 5, 0}, {6, 5, 0}}, &tileA);
    const Cells roll = MapManager::SelectionCells({0, 0, 0}, {1, 1}, {2, 3});
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        // Seeding again before each of the three calls gives them the same random sequence, so
        // differing results would mean that they draw differently.
        Platform::Random::Seed(seed);
        ASSERT_TRUE(bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize, roll, {}, true));
        const Cells laid = map->GetSelection();
        map->ClearSelection();
        Platform::Random::Seed(seed);
        const std::optional<Cells> chosen =
            bot->ChoosePlace(&tileA, map->layer_players, map->mapSize, roll, {});
        ASSERT_TRUE(chosen);
        // GetSelection() returns cells row by row from the bottom, while the chosen cells are
        // sorted here so that their order does not matter.
        EXPECT_EQ(Sorted(*chosen), laid) << "seed " << seed;
        EXPECT_EQ(map->layer_selections->usedCellCount(), 0u);

        // The same draw as the rectangle the cells fill.
        Platform::Random::Seed(seed);
        const std::optional<ZoneControl::Model::Rect> rect =
            bot->ChooseRect(&tileA, {0, 0, 0}, {1, 1}, {2, 3}, {});
        ASSERT_TRUE(rect);
        // No sorting is needed: direction (1, 1) already yields the cells row by row upwards, the
        // order of the laid ones.
        EXPECT_EQ(MapManager::SelectionCells({rect->x, rect->y, 0}, {1, 1}, {2, 3}), laid);
    }
}

}  // namespace
