#pragma once

#include "platform/Math.h"

namespace Orvel::Game::ZoneControl {

// A start corner of the board and the direction in which rectangles laid there grow.
class PlayerSpawnPoint {
public:
    PlayerSpawnPoint() = default;
    PlayerSpawnPoint(Platform::CellPos pos, Platform::IntPair mapSize)
        : position(pos), direction(CalcDirection(mapSize)) {}

    Platform::CellPos Position() const { return position; }
    Platform::IntPair Direction() const { return direction; }

    // +1 on an axis where the corner is at 0, -1 where it is at the far edge, else 0.
    Platform::IntPair CalcDirection(Platform::IntPair mapSize) const {
        auto axis = [](int coordinate, int size) {
            if (coordinate == 0) {
                return 1;
            }
            return coordinate == size - 1 ? -1 : 0;
        };
        return {axis(position.x, mapSize.x), axis(position.y, mapSize.y)};
    }

    Platform::CellPos position;
    Platform::IntPair direction;
};

}  // namespace Orvel::Game::ZoneControl
