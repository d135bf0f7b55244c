#include "scenes/BoardBuilder.h"

#include <array>
#include <string>

#include "board/MapManager.h"
#include "match/PlacementHint.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Scene.h"
#include "platform/TileLayer.h"
#include "scenes/InterfaceKit.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneCatalogue.h"

namespace ZoneControl::Scenes::Builders {

namespace ZC = Orvel::Game::ZoneControl;
namespace MM = Orvel::MultiMap;
using Platform::Color;
using Platform::GameObject;

namespace {

Color Shade(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace

BoardTiles MakeBoardTiles(SceneAssets& assets, const SpriteSource& sprites) {
    BoardTiles tiles;
    tiles.back = assets.MakeTile("Back", kThemeLooks[0].board, sprites.Get("Tiles/Back"));
    tiles.selection = assets.MakeTile("Selection", Color::White(), sprites.Get("Tiles/Selection"));
    tiles.diagonals =
        assets.MakeTile("Diagonals", {1.0f, 1.0f, 1.0f, 0.5f}, sprites.Get("Tiles/Diagonals"));
    tiles.white = assets.MakeTile("White", Color::White(), sprites.Get("Tiles/White"));
    tiles.debug = assets.MakeTile("Debug", {1.0f, 0.0f, 1.0f, 1.0f}, sprites.Get("Tiles/Debug"));
    // A light wash: the territory and the markers under it stay readable in every theme.
    tiles.hint = assets.MakeTile("Hint", {1.0f, 0.92f, 0.35f, 0.4f}, sprites.Get("Tiles/White"));
    // Thin stripes of the same colour: a taken cell in reach keeps its owner's colour between
    // them.
    tiles.hintReach =
        assets.MakeTile("HintReach", {1.0f, 0.92f, 0.35f, 0.8f}, sprites.Get("Tiles/Diagonals"));
    return tiles;
}

ZC::PlayerTemplateScriptable::Catalogue MakeCatalogue(SceneAssets& assets,
                                                      const SpriteSource& sprites) {
    ZC::PlayerTemplateScriptable::Catalogue catalogue;
    for (const PlayerLook& look : kLooks) {
        const std::string name = look.name;
        ZC::PlayerTemplateScriptable* entry = assets.MakeTemplate(name);
        ZC::PlayerTemplate& data = entry->data;
        data.name = name;
        data.tile = assets.MakeTile(name, look.color, sprites.Get("Players/Tiles/" + name));
        data.marker = assets.MakeTile(name + " Marker", Shade(look.color, 0.75f),
                                      sprites.Get("Players/Markers/" + name));
        data.selector = assets.MakeTile(name + " Selector", look.color,
                                        sprites.Get("Players/Selectors/" + name));
        data.tileSkins = {sprites.Get("Players/Icons/" + name)};
        data.markerSkins = {sprites.Get("Players/Markers/" + name)};
        data.scoreSelector = sprites.Get("Players/Lives/" + name);
        catalogue.push_back(entry);
    }
    return catalogue;
}

MM::MapManager* MakeBoard(Platform::Scene& scene, const BoardTiles& tiles) {
    GameObject* boardObject = scene.CreateObject("Board");
    auto* map = boardObject->AddComponent<MM::MapManager>();
    GameObject* gridObject = scene.CreateObject("Grid", boardObject);
    map->grid = gridObject->AddComponent<Platform::Grid>();
    // Bottom first: background, territory, the hint's shade, markers, the rectangle, its
    // hatching, debug marks. The shade is the board's only layer the board component does not
    // know.
    struct LayerSlot {
        const char* name;
        Platform::TileLayer* MM::MapManager::*field;
        int order;
    };
    constexpr int kHintOrder = 2;
    const std::array<LayerSlot, 7> layers{{
        {"Map", &MM::MapManager::layer_map, 0},
        {"Players", &MM::MapManager::layer_players, 1},
        {"Hint", nullptr, kHintOrder},
        {"Markers", &MM::MapManager::layer_markers, 3},
        {"Selections", &MM::MapManager::layer_selections, 4},
        {"Mask", &MM::MapManager::layer_mask, 5},
        {"Debug", &MM::MapManager::layer_debug, 6},
    }};
    Platform::TileLayer* hintLayer = nullptr;
    for (const LayerSlot& slot : layers) {
        auto* layer =
            scene.CreateObject(slot.name, gridObject)->AddComponent<Platform::TileLayer>();
        layer->sortingOrder = slot.order;
        // The rectangle, its hatching and the debug marks change wholesale while dragged, so
        // they are drawn over the cached board rather than into it. The shade changes once a
        // roll, so it is cached with the territory.
        layer->drawnEachFrame = slot.order >= 4;
        if (slot.field) {
            map->*(slot.field) = layer;
        } else {
            hintLayer = layer;
        }
    }
    auto* hint = hintLayer->gameObject()->AddComponent<ZC::PlacementHint>();
    hint->map = map;
    hint->layer = hintLayer;
    hint->shade = tiles.hint;
    hint->reach = tiles.hintReach;
    map->tile_Selection = tiles.selection;
    map->tile_Diagonals = tiles.diagonals;
    // The theme sets the background on the first frame; an undrawn board falls back to tile_Back.
    map->tile_Map = nullptr;
    map->tile_Back = tiles.back;
    map->tile_White = tiles.white;
    map->debug_1 = tiles.debug;
    // The match drags only the rectangle; territory drag and the editing aids stay off.
    map->isMove = false;
    map->moveSelection = true;
    map->moveSelectionByTile = true;
    // Where a press moves the rectangle, a finger's wobble of a few pixels is still a tap.
    map->tapSlopPixels = 12.0f;
    map->canEdit = false;
    map->canKill = false;
    map->moveByMask = false;
    return map;
}

}  // namespace ZoneControl::Scenes::Builders
