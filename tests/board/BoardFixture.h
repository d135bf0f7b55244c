/*
 * Builds a fresh board scene for each test of a derived fixture and offers helpers to set it up
 * and read it back. Tests paint territory onto the layers, let the map or the bot act, and compare
 * the cells that hold a given tile. Tiles are told apart by address, so the tile members serve as
 * the players' identities. Time, input and the preference store are process-wide and are reset or
 * replaced in SetUp().
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "platform/Camera.h"
#include "platform/Grid.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "support/TestBoard.h"

namespace BoardTest {

using Orvel::MultiMap::BotMindManager;
using Orvel::MultiMap::MapManager;
using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;
using Cells = std::vector<CellPos>;

// A 15 x 15 board with its six layers on one grid, a bot search wired to it, a main camera
// looking at the board and two players' tiles; an in-memory preference store.
class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and input are shared by the whole process; without the resets a test would start
        // from what the previous one left.
        Platform::Time::Reset();
        Platform::Input::Reset();
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // The raw pointer has to be taken before the move, which hands ownership to the preference
        // store.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));

        Platform::SceneBuild build(scene);
        Platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag("MainCamera");
        // Half of the 15 by 15 board in each direction, so the camera sits over its middle.
        cameraObject->localPosition = {7.5f, 7.5f, -10.0f};
        camera = cameraObject->AddComponent<Platform::Camera>();
        camera->orthographicSize = 10.0f;

        const auto board =
            ZoneControl::Testing::TestBoard::Make(scene, &selectionTile, &diagonalsTile, &backTile);
        grid = board.grid;
        map = board.map;
        bot = board.bot;
        map->debug_1 = &debugTile;
        map->mapSize = {15, 15};
    }

    // This gives up the store, so store_ must not be used afterwards.
    void TearDown() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    static void Paint(TileLayer* layer, std::initializer_list<CellPos> cells, TileRef tile) {
        for (CellPos cell : cells) {
            layer->SetTile(cell, tile);
        }
    }

    // The cells holding `tile`, row order, over a generous area around the board.
    static Cells CellsOf(const TileLayer* layer, TileRef tile) {
        Cells cells;
        layer->ForEachTile([&](CellPos cell, TileRef held) {
            // Compares addresses and not names: two tiles with the same name would still be
            // different.
            if (held == tile) {
                cells.push_back(cell);
            }
        });
        return cells;
    }

    // Sorts by row and then by column, so (2, 0) comes before (0, 1). The z is ignored: cells that
    // differ only in z end up in no particular order.
    static Cells Sorted(Cells cells) {
        std::sort(cells.begin(), cells.end(),
                  [](CellPos a, CellPos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return cells;
    }

    // Puts the pointer on the centre of a cell.
    void PointAt(CellPos cell) {
        // Goes from cell to world to screen, since the input takes screen coordinates; the result
        // depends on the camera's current position and size.
        const Platform::Vec3 screen = camera->WorldToScreenPoint(grid->GetCellCenterWorld(cell));
        Platform::Input::SetMousePosition({screen.x, screen.y});
    }

    // The tiles are declared before the scene because members are destroyed in reverse order: the
    // layers refer to the tiles by address and so go first.
    Platform::Tile selectionTile{"selection"};
    Platform::Tile diagonalsTile{"diagonals"};
    Platform::Tile backTile{"back"};
    Platform::Tile mapTile{"map"};
    Platform::Tile debugTile{"debug"};
    Platform::Tile tileA{"A"};
    Platform::Tile markerA{"A marker"};
    Platform::Tile tileB{"B"};
    Platform::Tile markerB{"B marker"};

    Platform::Scene scene;
    Platform::MemoryPreferenceStore* store_ = nullptr;
    Platform::Camera* camera = nullptr;
    Platform::Grid* grid = nullptr;
    MapManager* map = nullptr;
    BotMindManager* bot = nullptr;
};

}  // namespace BoardTest
