#pragma once

#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Scene.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace ZoneControl::Testing {

// The board as the game lays it out: a grid object holding the six tile layers, the board and
// the bot search wired to it. Call it while the scene is being built.
struct TestBoard {
    Platform::Grid* grid = nullptr;
    Orvel::MultiMap::MapManager* map = nullptr;
    Orvel::MultiMap::BotMindManager* bot = nullptr;

    static TestBoard Make(Platform::Scene& scene, Platform::TileRef selection,
                          Platform::TileRef diagonals, Platform::TileRef back) {
        TestBoard board;
        Platform::GameObject* gridObject = scene.CreateObject("Grid");
        board.grid = gridObject->AddComponent<Platform::Grid>();
        auto layer = [&](const char* name) {
            return scene.CreateObject(name, gridObject)->AddComponent<Platform::TileLayer>();
        };
        auto* map = gridObject->AddComponent<Orvel::MultiMap::MapManager>();
        map->grid = board.grid;
        map->layer_map = layer("Map");
        map->layer_players = layer("Players");
        map->layer_markers = layer("Markers");
        map->layer_mask = layer("Mask");
        map->layer_selections = layer("Selections");
        map->layer_debug = layer("Debug");
        map->tile_Selection = selection;
        map->tile_Diagonals = diagonals;
        map->tile_Back = back;
        board.map = map;
        board.bot = gridObject->AddComponent<Orvel::MultiMap::BotMindManager>();
        board.bot->mapManager = map;
        return board;
    }
};

}  // namespace ZoneControl::Testing
