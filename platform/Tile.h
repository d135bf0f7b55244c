#pragma once

#include <string>

#include "platform/Math.h"

namespace Platform {

struct Sprite;

// A tile asset. Tiles are told apart by identity only: two tiles with the same look are
// still two tiles. Assets live as long as whoever created them (the scene's asset list).
struct Tile {
    std::string name;
    const Sprite* sprite = nullptr;
    Color color = Color::White();
};

// A handle of a tile asset; null is "none".
using TileRef = const Tile*;

}  // namespace Platform
