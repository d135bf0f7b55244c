/*
 * Checks the board's operations by calling them directly, without pointer input: laying, judging
 * and filling a selection, placing markers, grouping territories, and changing or restoring the
 * map size. Tests paint territory straight onto the tile layers, call the map, then read the
 * layers back as cell lists ordered by y and then x. The selection and mask layers are expected to
 * hold the same cells and to empty together, whether the selection is cleared or filled. Legality
 * depends on order: markers are derived from the territory already painted, and a selection is
 * then compared with both.
 */
#include "board/MapManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/PlayerData.h"
#include "platform/Log.h"

namespace {

using namespace BoardTest;
using Orvel::Core::PlayerData;
using Platform::CaptureLog;
using Platform::LogLevel;

using MapManagerTest = BoardFixture;

// The returned list keeps the order of laying, with x stepping first and y after each row, so it
// is compared unsorted. From (14, 14) with direction (-1, -1) and size (2, 3) it runs (14, 14),
// (13, 14), (14, 13) and on down to (13, 12). The layers are read back in row order, hence the
// sorted copy there.
TEST_F(MapManagerTest, AddSelectionLaysRowsFromTheAnchorTowardsTheDirection) {
    struct Case {
        const char* what;
        CellPos coord;
        IntPair direction;
        IntPair size;
        Cells expected;
    };
    const Case cases[] = {
        {"single cell", {0, 0, 0}, {1, 1}, {1, 1}, {{0, 0, 0}}},
        {"upper right corner",
         {14, 14, 0},
         {-1, -1},
         {2, 3},
         {{14, 14, 0}, {13, 14, 0}, {14, 13, 0}, {13, 13, 0}, {14, 12, 0}, {13, 12, 0}}},
        {"lower right corner",
         {14, 0, 0},
         {-1, 1},
         {3, 2},
         {{14, 0, 0}, {13, 0, 0}, {12, 0, 0}, {14, 1, 0}, {13, 1, 0}, {12, 1, 0}}},
        {"z of the anchor is ignored", {0, 14, 7}, {1, -1}, {2, 1}, {{0, 14, 0}, {1, 14, 0}}},
        {"zero direction x", {3, 3, 0}, {0, 1}, {2, 2}, {}},
        {"zero direction y", {3, 3, 0}, {1, 0}, {2, 2}, {}},
        {"zero size", {3, 3, 0}, {1, 1}, {0, 4}, {}},
        // Would never reach its end cell stepping the other way.
        {"negative size", {3, 3, 0}, {1, 1}, {-2, 2}, {}},
    };
    for (const Case& c : cases) {
        // Empties the layers so that the cells read back come from this case alone, which matters
        // most for the cases that expect none.
        map->ClearSelection();
        EXPECT_EQ(map->AddSelection(c.coord, c.direction, c.size), c.expected) << c.what;
        EXPECT_EQ(CellsOf(map->layer_selections, &selectionTile), Sorted(c.expected)) << c.what;
        EXPECT_EQ(CellsOf(map->layer_mask, &diagonalsTile), Sorted(c.expected)) << c.what;
    }
}

// The selection is read and cleared from what the board itself laid; a cell written into the
// layers by anyone else, tinted or not, must still be seen and cleared.
TEST_F(MapManagerTest, SelectionWrittenAroundTheBoardIsStillReadAndCleared) {
    struct Case {
        const char* what;
        bool tint;
        bool foreign;
    };
    const Case cases[] = {
        {"laid by the board", false, false},
        {"tinted", true, false},
        {"a cell set directly", false, true},
        {"tinted, then a cell set directly", true, true},
    };
    for (const Case& c : cases) {
        map->ClearSelection();
        // Laid up and to the right, the cells are already in the order GetSelection() uses, and
        // (7, 7) appended later still sorts last, so the list can be compared as it is.
        Cells expected = map->AddSelection({2, 2, 0}, {1, 1}, {2, 2});
        if (c.tint) {
            map->SetRed();
        }
        if (c.foreign) {
            // Written to both layers, since the clear below has to empty the mask as well as the
            // selection.
            map->layer_selections->SetTile({7, 7, 0}, &selectionTile);
            map->layer_mask->SetTile({7, 7, 0}, &diagonalsTile);
            expected.push_back({7, 7, 0});
        }
        EXPECT_EQ(map->GetSelection(), expected) << c.what;
        map->ClearSelection();
        EXPECT_TRUE(map->GetSelection().empty()) << c.what;
        EXPECT_EQ(map->layer_selections->usedCellCount(), 0u) << c.what;
        EXPECT_EQ(map->layer_mask->usedCellCount(), 0u) << c.what;
    }
}

TEST_F(MapManagerTest, FillModesDecideWhatHappensToOtherPlayersCells) {
    struct Case {
        bool clearOther;
        bool replaceOther;
        std::vector<TileRef> expected;  // cells (0..3, 0) afterwards
    };
    // Before the fill, cell 0 is free, cell 1 is A's and cells 2 and 3 are B's. Clearing empties
    // B's cells without giving them to A, and replacing hands them to A; with both flags set,
    // replacing decides the result.
    const Case cases[] = {
        {false, false, {&tileA, &tileA, &tileB, &tileB}},
        {true, false, {&tileA, &tileA, nullptr, nullptr}},
        {false, true, {&tileA, &tileA, &tileA, &tileA}},
        {true, true, {&tileA, &tileA, &tileA, &tileA}},
    };
    for (const Case& c : cases) {
        map->layer_players->ClearAllTiles();
        Paint(map->layer_players, {{1, 0, 0}}, &tileA);
        Paint(map->layer_players, {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}}, &tileB);
        map->AddSelection({0, 0, 0}, {1, 1}, {4, 1});
        // A selection cell off the board is never placed.
        Paint(map->layer_selections, {{-1, 0, 0}}, &selectionTile);

        // The preview's count is what the fill then adds to the player's territory.
        const int before = map->GetCountPlayerTileByBase(&tileA);
        // Has to be asked before the fill, which empties the selection. A starts with one cell:
        // without replacing it gains only (0, 0), so 1, and with replacing also (2, 0) and (3, 0),
        // so 3. The cell at x = -1 counts in neither number.
        const int gain = map->SelectionGain(&tileA, c.replaceOther);

        map->FillPlayerSelection(&tileA, c.clearOther, c.replaceOther);

        EXPECT_EQ(map->GetCountPlayerTileByBase(&tileA) - before, gain)
            << "clearOther " << c.clearOther << " replaceOther " << c.replaceOther;
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(map->layer_players->GetTile({x, 0, 0}), c.expected[x])
                << "clearOther " << c.clearOther << " replaceOther " << c.replaceOther << " x "
                << x;
        }
        // B's cell just above the selection stays in every mode: clearing and replacing act on the
        // selected cells, not on the whole territory they belong to.
        EXPECT_EQ(map->layer_players->GetTile({3, 1, 0}), &tileB);
        EXPECT_EQ(map->layer_players->GetTile({-1, 0, 0}), nullptr);
        EXPECT_EQ(map->layer_selections->usedCellCount(), 0u);
        EXPECT_EQ(map->layer_mask->usedCellCount(), 0u);
    }
}

// Legality is shown by outline as well as tint, and the gain caption only while asked for;
// both go with the selection.
TEST_F(MapManagerTest, SelectionMarksFollowLegalityAndGoWithTheSelection) {
    using Outline = Platform::TileLayer::Outline;
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 2});
    map->SetSelectionLegal(true);
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Green());
    EXPECT_EQ(map->layer_selections->outline, Outline::Solid);
    map->SetSelectionLegal(false);
    EXPECT_EQ(map->layer_mask->color(), Platform::Color::Red());
    EXPECT_EQ(map->layer_selections->outline, Outline::Dashed);
    map->ShowSelectionGain(true, 12);
    EXPECT_EQ(map->layer_selections->caption, "+12");
    map->ShowSelectionGain(false, 12);
    EXPECT_EQ(map->layer_selections->caption, "");
    map->ShowSelectionGain(true, 3);
    // The fill is what ends the selection here, so the outline and the caption must go without a
    // separate ClearSelection().
    map->FillPlayerSelection(&tileA, false, false);
    EXPECT_EQ(map->layer_selections->outline, Outline::None);
    EXPECT_EQ(map->layer_selections->caption, "");
    // Without the marks the tint alone shows legality, as described.
    map->markSelection = false;
    // Judged and captioned again with the marks switched off: the red tint must still appear,
    // while the outline and caption stay unset even though the gain is asked for.
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 2});
    map->SetSelectionLegal(false);
    map->ShowSelectionGain(true, 4);
    EXPECT_EQ(map->layer_selections->color(), Platform::Color::Red());
    EXPECT_EQ(map->layer_selections->outline, Outline::None);
    EXPECT_EQ(map->layer_selections->caption, "");
}

TEST_F(MapManagerTest, SelectionIsJudgedAgainstMarkersAndTerritoryUnderIt) {
    Paint(map->layer_players, {{0, 0, 0}, {1, 0, 0}}, &tileA);
    map->AddMarkers(&tileA, &markerA);
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 1});
    // Only the player's own cells and no marker: illegal for the turn controller.
    EXPECT_FALSE(map->CheckSelectionContainsMarkers(&markerA));
    EXPECT_TRUE(map->CheckSelectionContainsTiles(&tileA));
    // A null tile asks for an empty cell. Both selected cells belong to A, so there is none.
    EXPECT_FALSE(map->CheckSelectionContains(nullptr, map->layer_players));
    map->ClearSelection();
    // Covers (1, 1), (0, 1), (1, 0) and (0, 0). The upper two are markers and the lower two A's
    // own cells, so one marker under the selection is enough; the rest need not be markers.
    map->AddSelection({1, 1, 0}, {-1, -1}, {2, 2});
    EXPECT_TRUE(map->CheckSelectionContainsMarkers(&markerA));
    EXPECT_FALSE(map->CheckSelectionContainsTiles(&tileB));
}

TEST_F(MapManagerTest, MarkersGoOnFreeSideNeighboursAndClearPerPlayer) {
    Paint(map->layer_players, {{0, 0, 0}, {1, 0, 0}}, &tileA);
    Paint(map->layer_players, {{14, 14, 0}}, &tileB);
    Paint(map->layer_markers, {{0, 14, 0}}, &markerB);  // B's spawn marker
    map->AddMarkers(&tileA, &markerA);
    map->AddMarkers(&tileB, &markerB);
    // The corner territory gets markers on board cells only, and none on the diagonal (2, 1).
    EXPECT_EQ(CellsOf(map->layer_markers, &markerA), (Cells{{2, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    // B's corner cell adds (13, 14) and (14, 13). The marker at (0, 14) touches no territory of B
    // and was painted beforehand, so adding markers must keep those already there.
    EXPECT_EQ(CellsOf(map->layer_markers, &markerB), (Cells{{14, 13, 0}, {0, 14, 0}, {13, 14, 0}}));
    map->ClearMarkers(&markerA);
    EXPECT_TRUE(CellsOf(map->layer_markers, &markerA).empty());
    // The three left are all B's: clearing by marker tile leaves the other player's markers alone.
    EXPECT_EQ(map->layer_markers->usedCellCount(), 3u);
    EXPECT_EQ(map->layer_markers->GetTile({0, 14, 0}), &markerB);
    map->ClearMarkersAll();
    EXPECT_EQ(map->layer_markers->usedCellCount(), 0u);
}

// Joining by a corner: the free diagonal neighbour (2, 1) is a marker too, so a rectangle
// touching the territory only there is judged legal.
TEST_F(MapManagerTest, WithCornerTouchTheCornerNeighboursAreMarkersToo) {
    Paint(map->layer_players, {{0, 0, 0}, {1, 0, 0}}, &tileA);
    Paint(map->layer_players, {{2, 0, 0}}, &tileB);
    map->AddMarkers(&tileA, &markerA, true);
    // (2, 0) is beside A's cell but belongs to B, so it gets no marker. (2, 1) comes in only as
    // the diagonal neighbour of (1, 0).
    EXPECT_EQ(CellsOf(map->layer_markers, &markerA), (Cells{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}));
    // Covers x 2 to 3 and y 1 to 2, where (2, 1) is the only marker, so the check below rests on
    // the corner neighbour alone.
    map->AddSelection({2, 1, 0}, {1, 1}, {2, 2});
    EXPECT_TRUE(map->CheckSelectionContainsMarkers(&markerA));
}

TEST_F(MapManagerTest, GetOtherGroupsOtherTerritoriesByFirstAppearance) {
    Platform::Tile tileC{"C"};
    Paint(map->layer_players, {{3, 0, 0}, {0, 2, 0}}, &tileC);
    Paint(map->layer_players, {{5, 0, 0}, {1, 1, 0}}, &tileB);
    Paint(map->layer_players, {{0, 0, 0}, {9, 9, 0}}, &tileA);
    Paint(map->layer_players, {{20, 0, 0}}, &tileB);  // off the board
    // Scanning row by row from the bottom meets C at (3, 0) before B at (5, 0), so all of C's
    // cells come first. Plain scan order would have put (5, 0) and (1, 1) ahead of C's (0, 2).
    EXPECT_EQ(map->GetOther(&tileA), (Cells{{3, 0, 0}, {0, 2, 0}, {5, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(map->GetTheir(&tileA), (Cells{{0, 0, 0}, {9, 9, 0}}));
    // Three cells were painted for B, but the one at x = 20 is off the board and does not count.
    EXPECT_EQ(map->GetCountPlayerTileByBase(&tileB), 2);
}

TEST_F(MapManagerTest, ClearAllRedrawsTheConfiguredSizeAndStoresIt) {
    // Set directly to a size other than the one chosen below, so the 15 x 15 result has to come
    // from SetMapSize(0).
    map->mapSize = {30, 30};
    Paint(map->layer_players, {{1, 1, 0}}, &tileA);
    Paint(map->layer_markers, {{2, 1, 0}}, &markerA);
    Paint(map->layer_debug, {{2, 2, 0}}, &debugTile);
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 2});
    map->SetMapSize(0);
    map->ClearAll();
    EXPECT_EQ(map->mapSize, (IntPair{15, 15}));
    EXPECT_EQ(PlayerData::GetInt("savedMapSize", -1), 0);
    // No map tile yet: the back tile stands in, on every board cell and nowhere else.
    EXPECT_EQ(map->tile_Map, &backTile);
    // 15 x 15 cells. Together with the bounds in the next check, this leaves no gap inside the
    // board and no tile outside it.
    EXPECT_EQ(map->layer_map->usedCellCount(), 225u);
    EXPECT_EQ(map->layer_map->GetUsedBounds(), (Platform::CellBounds{{0, 0, 0}, {15, 15, 1}}));
    for (TileLayer* layer : {map->layer_players, map->layer_markers, map->layer_debug,
                             map->layer_selections, map->layer_mask}) {
        EXPECT_EQ(layer->usedCellCount(), 0u) << layer->name();
    }
    // A theme's map tile redraws the background at once.
    map->InitMap(&mapTile);
    EXPECT_EQ(CellsOf(map->layer_map, &mapTile).size(), 225u);
    // An explicit size redraws the background as 4 x 3 = 12 cells, so the rest of the earlier 225
    // must be gone. The chosen size id stays as it was.
    map->InitMap(&mapTile, {4, 3});
    EXPECT_EQ(map->layer_map->usedCellCount(), 12u);
    EXPECT_EQ(map->currentMapSize, 0);
}

TEST_F(MapManagerTest, SetMapSizeOutsideTheListKeepsTheSize) {
    map->SetMapSize(3);
    ASSERT_EQ(map->mapSize, (IntPair{30, 30}));
    // The valid ids run from 0 to 3, so 4 is the first one past the end.
    for (int id : {-1, 4, 100}) {
        // Created anew for each id, so the counts belong to one call: exactly one line is logged,
        // and it is a warning.
        CaptureLog capture;
        map->SetMapSize(id);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << id;
        EXPECT_EQ(capture.lines.size(), 1u) << id;
        EXPECT_EQ(map->mapSize, (IntPair{30, 30})) << id;
        EXPECT_EQ(map->currentMapSize, 3) << id;
        // The refused id must not reach the store either, or the next read of the saved size would
        // find a value outside the list.
        EXPECT_EQ(PlayerData::GetInt("savedMapSize", -1), 3) << id;
    }
}

TEST_F(MapManagerTest, StoredSizeOutsideTheListReadsAsTheDefault) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        int expected;
        std::size_t warnings;
    };
    // The default is id 2. A missing value yields it silently, whereas a stored value outside 0 to
    // 3 yields it with one warning.
    const Case cases[] = {
        {"absent", false, 0, 2, 0},    {"valid", true, 1, 1, 0},
        {"last valid", true, 3, 3, 0}, {"past the end", true, 4, 2, 1},
        {"negative", true, -1, 2, 1},  {"far out", true, 1000, 2, 1},
    };
    for (const Case& c : cases) {
        store_->DeleteAll();
        if (c.stored) {
            PlayerData::SetInt("savedMapSize", c.value);
        }
        CaptureLog capture;
        EXPECT_EQ(map->savedMapSize(), c.expected) << c.what;
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warnings) << c.what;
        // The stored value is kept as found.
        EXPECT_EQ(PlayerData::GetInt("savedMapSize", -7), c.stored ? c.value : -7) << c.what;
    }
}

TEST_F(MapManagerTest, DebugAidsLayTheSceneSelectionAndTheCurrentPlayersMarkers) {
    map->debugSelection_coord = {5, 5, 0};
    map->debugSelection_direction = {-1, 1};
    map->debugSelection_size = {2, 1};
    map->DebugAddSelection();
    // Laid from (5, 5) to the left, yet read back in row order, so (4, 5) comes first.
    EXPECT_EQ(map->GetSelection(), (Cells{{4, 5, 0}, {5, 5, 0}}));
    map->currentPlayer = &tileA;
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    // Takes the player from currentPlayer and marks the free side neighbours with the debug tile,
    // on the marker layer rather than the debug one.
    map->AddMarkersCurrent();
    EXPECT_EQ(CellsOf(map->layer_markers, &debugTile), (Cells{{1, 0, 0}, {0, 1, 0}}));
}

TEST_F(MapManagerTest, ShowDebugDrawsTheChosenCornerOrEdge) {
    map->AddSelection({2, 2, 0}, {1, 1}, {3, 2});
    struct Case {
        int id;
        Cells expected;
    };
    // The selection spans x 2 to 4 and y 2 to 3. Ids 0 to 3 give the upper left, upper right,
    // lower left and lower right corner; 4 to 7 give the left, top, right and bottom edge, corners
    // included. Id 8 matches nothing.
    const Case cases[] = {
        {0, {{2, 3, 0}}},
        {1, {{4, 3, 0}}},
        {2, {{2, 2, 0}}},
        {3, {{4, 2, 0}}},
        {4, {{2, 2, 0}, {2, 3, 0}}},
        {5, {{2, 3, 0}, {3, 3, 0}, {4, 3, 0}}},
        {6, {{4, 2, 0}, {4, 3, 0}}},
        {7, {{2, 2, 0}, {3, 2, 0}, {4, 2, 0}}},
        {8, {}},
    };
    for (const Case& c : cases) {
        // The debug layer is not cleared between cases, so each call has to remove what the
        // previous one drew. Id 8 must therefore leave it empty after the three cells of id 7.
        map->Find(c.id);
        EXPECT_EQ(CellsOf(map->layer_debug, &debugTile), c.expected) << c.id;
    }
}

}  // namespace
