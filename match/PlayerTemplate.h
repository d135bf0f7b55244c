#pragma once

#include <string>
#include <vector>

#include "platform/Tile.h"

namespace Platform {
struct Sprite;
}

namespace Orvel::Game::ZoneControl {

// The look of a player. Templates are told apart by identity (their address), never by
// content: a board cell belongs to a player when it holds that player's `tile`.
struct PlayerTemplate {
    std::string name;
    Platform::TileRef tile = nullptr;
    Platform::TileRef marker = nullptr;
    Platform::TileRef selector = nullptr;
    // Entry 0 is the player's icon.
    std::vector<const Platform::Sprite*> tileSkins;
    std::vector<const Platform::Sprite*> markerSkins;
    // The life counter's sprite on the score panel.
    const Platform::Sprite* scoreSelector = nullptr;
};

}  // namespace Orvel::Game::ZoneControl
