#pragma once

#include "match/PlayerTemplateScriptable.h"
#include "platform/Tile.h"

namespace Platform {
class Scene;
}

namespace Orvel::MultiMap {
class MapManager;
}

namespace ZoneControl::Scenes {
class SceneAssets;
}

namespace ZoneControl::Scenes::Builders {

struct SpriteSource;

// The board's own tiles; `back` is also the first theme's background.
struct BoardTiles {
    Platform::TileRef back = nullptr;
    Platform::TileRef selection = nullptr;
    Platform::TileRef diagonals = nullptr;
    Platform::TileRef white = nullptr;
    Platform::TileRef debug = nullptr;
    // The placement hint's shade over the free cells a roll could cover, and its hatch over
    // the taken ones.
    Platform::TileRef hint = nullptr;
    Platform::TileRef hintReach = nullptr;
};

BoardTiles MakeBoardTiles(SceneAssets& assets, const SpriteSource& sprites);

// A player template per look, with its tiles and pictures.
Orvel::Game::ZoneControl::PlayerTemplateScriptable::Catalogue MakeCatalogue(
    SceneAssets& assets, const SpriteSource& sprites);

// The board with its grid and tile layers, set up for a match, and the placement hint on its
// own layer (it finds the scene's player manager itself).
Orvel::MultiMap::MapManager* MakeBoard(Platform::Scene& scene, const BoardTiles& tiles);

}  // namespace ZoneControl::Scenes::Builders
