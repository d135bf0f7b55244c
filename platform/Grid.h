#pragma once

#include <cmath>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace Platform {

// The grid a tile layer lies on: cell (0, 0) has its lower-left corner at the grid object's
// position, cells are `cellSize` wide and high, x to the right and y upwards.
class Grid : public Component {
public:
    Vec2 cellSize{1.0f, 1.0f};

    CellPos WorldToCell(Vec3 world) const {
        const Vec3 origin = gameObject() ? gameObject()->position() : Vec3{};
        return {static_cast<int>(std::floor((world.x - origin.x) / cellSize.x)),
                static_cast<int>(std::floor((world.y - origin.y) / cellSize.y)), 0};
    }

    // The lower-left corner of a cell.
    Vec3 CellToWorld(CellPos cell) const {
        const Vec3 origin = gameObject() ? gameObject()->position() : Vec3{};
        return {origin.x + static_cast<float>(cell.x) * cellSize.x,
                origin.y + static_cast<float>(cell.y) * cellSize.y, origin.z};
    }

    Vec3 GetCellCenterWorld(CellPos cell) const {
        return CellToWorld(cell) + Vec3{cellSize.x * 0.5f, cellSize.y * 0.5f, 0.0f};
    }
};

}  // namespace Platform
