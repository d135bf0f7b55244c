#pragma once

#include <vector>

#include "platform/Grid.h"
#include "platform/Math.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace Orvel::MultiMap {

// Stateless queries over one tile layer. Cells are z = 0; sizes and borders are half-open
// (min included, max excluded). Whole-board scans go in row order: y from 0 upwards and, in a
// row, x from 0 upwards; every list returned keeps the order it is built in, because the
// board and the bot search break ties by it. A null layer reads as empty everywhere.
class TileMapHelper {
public:
    // Edge lists and corner cells of a set of cells, as Find makes them.
    struct FindData {
        Platform::CellPos leftUp;
        Platform::CellPos rightUp;
        Platform::CellPos leftDown;
        Platform::CellPos rightDown;
        std::vector<Platform::CellPos> leftList;
        std::vector<Platform::CellPos> rightList;
        std::vector<Platform::CellPos> upList;
        std::vector<Platform::CellPos> downList;
    };

    static constexpr Platform::CellPos kLeft{-1, 0, 0};
    static constexpr Platform::CellPos kRight{1, 0, 0};
    static constexpr Platform::CellPos kUp{0, 1, 0};
    static constexpr Platform::CellPos kDown{0, -1, 0};

    static bool checkBounds(Platform::CellPos cell, Platform::IntPair borderMin,
                            Platform::IntPair borderMax) {
        return cell.x >= borderMin.x && cell.x < borderMax.x && cell.y >= borderMin.y &&
               cell.y < borderMax.y;
    }
    static bool checkBounds(Platform::CellPos cell, Platform::IntPair mapSize) {
        return checkBounds(cell, Platform::IntPair{0, 0}, mapSize);
    }

    // The tile at a cell; none for a null layer.
    static Platform::TileRef TileAt(const Platform::TileLayer* tilemap, Platform::CellPos cell) {
        return tilemap ? tilemap->GetTile(cell) : nullptr;
    }

    // Appends `tile` when it lies inside the borders, holds exactly `tileBase` (none finds
    // free cells) and is not in `list` yet.
    static void CheckAndAdd(Platform::CellPos tile, Platform::TileRef tileBase,
                            const Platform::TileLayer* tilemap,
                            std::vector<Platform::CellPos>& list, Platform::IntPair borderMin,
                            Platform::IntPair borderMax);
    static void CheckAndAdd(Platform::CellPos tile, Platform::TileRef tileBase,
                            const Platform::TileLayer* tilemap,
                            std::vector<Platform::CellPos>& list, Platform::IntPair mapSize);

    // Board cells holding `find`, row order. Scanning for none finds nothing.
    static std::vector<Platform::CellPos> GetAllByBase(Platform::TileRef find,
                                                       const Platform::TileLayer* tilemap,
                                                       Platform::IntPair mapSize);

    // The distinct tiles on the board in order of first appearance in row order.
    static std::vector<Platform::TileRef> GetUniqTileRef(const Platform::TileLayer* tilemap,
                                                         Platform::IntPair mapSize);

    // Free board neighbours of `cell`: left, right, up, down, then (with diagonals)
    // left+up, left+down, right+up, right+down.
    static std::vector<Platform::CellPos> GetEmpty(Platform::CellPos cell,
                                                   const Platform::TileLayer* tilemap,
                                                   Platform::IntPair mapSize, bool checkDiagonals);

    // Free cells next to the territory `find`, each once, ordered by the first territory cell
    // (row order) next to which they were found, then by GetEmpty's order.
    static std::vector<Platform::CellPos> GetAllEmpty(Platform::TileRef find,
                                                      const Platform::TileLayer* tilemap,
                                                      Platform::IntPair mapSize,
                                                      bool checkDiagonals);

    // Side neighbours inside the borders holding `tileBase`: left, right, up, down.
    static std::vector<Platform::CellPos> GetNeighboursSingle(Platform::CellPos cell,
                                                              Platform::TileRef tileBase,
                                                              const Platform::TileLayer* tilemap,
                                                              Platform::IntPair borderMin,
                                                              Platform::IntPair borderMax);

    // The connected region of `tileBase` cells holding `cell`, breadth first from it; empty
    // when `cell` is off the board or holds another tile.
    static std::vector<Platform::CellPos> GetNeighbours(Platform::CellPos cell,
                                                        Platform::TileRef tileBase,
                                                        const Platform::TileLayer* tilemap,
                                                        Platform::IntPair mapSize);

    // Edge lists and corners of `coord`. No bounds test: a cell is on an edge whenever the
    // cell beyond it is empty on `tilemap`.
    static void Find(const std::vector<Platform::CellPos>& coord,
                     const Platform::TileLayer* tilemap, FindData& findData);

    // The cell under the pointer through the main camera and `grid`; may be off the board.
    // Without a camera the screen point is taken as the world point, without a grid cells are
    // one unit wide from the world origin.
    static Platform::CellPos GetTilePositionByMouse(const Platform::Grid* grid);
    // The world point under the pointer, through the main camera (the screen point without one).
    static Platform::Vec3 GetWorldPositionByMouse();

private:
    // Cap on the region fill; a 30 x 30 board never reaches it.
    static constexpr int kMaxFillSteps = 10000;
};

}  // namespace Orvel::MultiMap
