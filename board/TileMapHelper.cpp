/*
 * Answers board questions by combining a bounds test with a tile lookup, where a null tile means a
 * free cell. Small neighbour queries go through CheckAndAdd, which searches the output list for
 * duplicates. Whole-territory queries and the region fill use BoardFlags instead, so their cost
 * does not grow with the length of the list. The order of kSides and kDiagonals fixes the order of
 * the returned lists, so changing those arrays changes results. The pointer functions turn a
 * screen point into a world point and then into a cell.
 */
#include "board/TileMapHelper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"

namespace Orvel::MultiMap {
namespace {

using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;

// Linear search, meant for short lists; it compares whole cells.
bool Contains(const std::vector<CellPos>& list, CellPos cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// One flag per board cell, for "already listed" tests that would otherwise search the list.
// Only cells on the board are ever asked about.
class BoardFlags {
public:
    // A negative dimension counts as 0 and leaves no flags, which matches checkBounds accepting no
    // cell on such a board.
    explicit BoardFlags(IntPair mapSize)
        : width_(std::max(mapSize.x, 0)),
          flags_(
              static_cast<std::size_t>(width_) * static_cast<std::size_t>(std::max(mapSize.y, 0)),
              0) {}

    // True the first time a cell is marked.
    bool Mark(CellPos cell) {
        // Row-major index: on a board 30 wide, cell (4, 2) is flag 2 * 30 + 4 = 64. There is no
        // range test here and z is ignored, so callers must check the bounds first.
        char& flag = flags_[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(cell.x)];
        if (flag) {
            return false;
        }
        flag = 1;
        return true;
    }

private:
    int width_;
    std::vector<char> flags_;
};

constexpr std::array<CellPos, 4> kSides{TileMapHelper::kLeft, TileMapHelper::kRight,
                                        TileMapHelper::kUp, TileMapHelper::kDown};
// left+up, left+down, right+up, right+down.
constexpr std::array<CellPos, 4> kDiagonals{CellPos{-1, 1, 0}, CellPos{-1, -1, 0}, CellPos{1, 1, 0},
                                            CellPos{1, -1, 0}};

}  // namespace

void TileMapHelper::CheckAndAdd(CellPos tile, TileRef tileBase, const TileLayer* tilemap,
                                std::vector<CellPos>& list, IntPair borderMin, IntPair borderMax) {
    // A null tileBase matches free cells, because TileAt returns null for them. The duplicate
    // search comes last since it is the costliest of the three tests.
    if (checkBounds(tile, borderMin, borderMax) && TileAt(tilemap, tile) == tileBase &&
        !Contains(list, tile)) {
        list.push_back(tile);
    }
}

void TileMapHelper::CheckAndAdd(CellPos tile, TileRef tileBase, const TileLayer* tilemap,
                                std::vector<CellPos>& list, IntPair mapSize) {
    CheckAndAdd(tile, tileBase, tilemap, list, IntPair{0, 0}, mapSize);
}

std::vector<CellPos> TileMapHelper::GetAllByBase(TileRef find, const TileLayer* tilemap,
                                                 IntPair mapSize) {
    std::vector<CellPos> result;
    // A null find is refused here because the scan visits set cells and so could not report free
    // ones.
    if (!find || !tilemap) {
        return result;
    }
    // The layer visits its set cells in row order, which is the board's row order once the
    // cells off the board (and off z = 0) are left out.
    tilemap->ForEachTile([&](CellPos cell, TileRef tile) {
        if (tile == find && cell.z == 0 && checkBounds(cell, mapSize)) {
            result.push_back(cell);
        }
    });
    return result;
}

std::vector<TileRef> TileMapHelper::GetUniqTileRef(const TileLayer* tilemap, IntPair mapSize) {
    std::vector<TileRef> result;
    if (!tilemap) {
        return result;
    }
    tilemap->ForEachTile([&](CellPos cell, TileRef tile) {
        // The search keeps the first appearance of a tile and skips its repeats, which gives the
        // result its order.
        if (cell.z == 0 && checkBounds(cell, mapSize) &&
            std::find(result.begin(), result.end(), tile) == result.end()) {
            result.push_back(tile);
        }
    });
    return result;
}

std::vector<CellPos> TileMapHelper::GetEmpty(CellPos cell, const TileLayer* tilemap,
                                             IntPair mapSize, bool checkDiagonals) {
    std::vector<CellPos> result;
    for (CellPos side : kSides) {
        // The null tile asks for free cells; sides go in before diagonals, so the diagonals end up
        // at the back of the list.
        CheckAndAdd(cell + side, nullptr, tilemap, result, mapSize);
    }
    if (checkDiagonals) {
        for (CellPos diagonal : kDiagonals) {
            CheckAndAdd(cell + diagonal, nullptr, tilemap, result, mapSize);
        }
    }
    return result;
}

std::vector<CellPos> TileMapHelper::GetAllEmpty(TileRef find, const TileLayer* tilemap,
                                                IntPair mapSize, bool checkDiagonals) {
    std::vector<CellPos> result;
    const std::vector<CellPos> territory = GetAllByBase(find, tilemap, mapSize);
    if (territory.empty()) {
        return result;
    }
    // Two territory cells often share a free neighbour; the flags let the first one list it and
    // make the second skip it.
    BoardFlags listed(mapSize);
    auto consider = [&](CellPos neighbour) {
        // The order of the tests matters: the bounds test protects the index inside Mark, and Mark
        // runs last because it changes the flag.
        if (checkBounds(neighbour, mapSize) && !TileAt(tilemap, neighbour) &&
            listed.Mark(neighbour)) {
            result.push_back(neighbour);
        }
    };
    for (CellPos cell : territory) {
        for (CellPos side : kSides) {
            consider(cell + side);
        }
        if (checkDiagonals) {
            for (CellPos diagonal : kDiagonals) {
                consider(cell + diagonal);
            }
        }
    }
    return result;
}

std::vector<CellPos> TileMapHelper::GetNeighboursSingle(CellPos cell, TileRef tileBase,
                                                        const TileLayer* tilemap, IntPair borderMin,
                                                        IntPair borderMax) {
    std::vector<CellPos> result;
    for (CellPos side : kSides) {
        CheckAndAdd(cell + side, tileBase, tilemap, result, borderMin, borderMax);
    }
    return result;
}

std::vector<CellPos> TileMapHelper::GetNeighbours(CellPos cell, TileRef tileBase,
                                                  const TileLayer* tilemap, IntPair mapSize) {
    std::vector<CellPos> result;
    std::vector<CellPos> queue;
    // The start passes the same test as any other cell of the region, so an off-board start or one
    // holding another tile leaves the queue empty. A null tileBase fills a region of free cells.
    CheckAndAdd(cell, tileBase, tilemap, queue, mapSize);
    if (queue.empty()) {
        return result;
    }
    // Every cell of the fill shares the start's z, so a flag per board cell stands for
    // "already in the result or the queue".
    BoardFlags seen(mapSize);
    // Without this mark the start's own neighbours would find it again and add it a second time.
    seen.Mark(cell);
    // Entries before head are done and those from head on are waiting. Moving an index avoids
    // shifting the vector for each cell taken.
    std::size_t head = 0;
    int steps = kMaxFillSteps;
    while (head < queue.size()) {
        // Taken by value because the push_back below may reallocate the queue.
        const CellPos first = queue[head];
        const std::vector<CellPos> neighbours =
            GetNeighboursSingle(first, tileBase, tilemap, IntPair{0, 0}, mapSize);
        result.push_back(first);
        ++head;
        for (CellPos neighbour : neighbours) {
            // Marking when a cell is queued, not when it is taken out, keeps a cell reached from
            // two sides from being queued twice.
            if (seen.Mark(neighbour)) {
                queue.push_back(neighbour);
            }
        }
        // The cap counts cells taken from the queue: after 10000 the fill stops and returns those
        // 10000, leaving out whatever is still queued.
        if (--steps <= 0) {
            break;
        }
    }
    return result;
}

void TileMapHelper::Find(const std::vector<CellPos>& coord, const TileLayer* tilemap,
                         FindData& findData) {
    // Clears what an earlier call left. A corner for which no cell qualifies keeps its default
    // value, so that value alone does not prove a corner was found.
    findData = FindData{};
    for (CellPos cell : coord) {
        // The four tests are independent: a lone tile with nothing around it lands in all four
        // lists and becomes all four corners.
        if (!TileAt(tilemap, cell + kLeft)) {
            findData.leftList.push_back(cell);
        }
        if (!TileAt(tilemap, cell + kRight)) {
            findData.rightList.push_back(cell);
        }
        if (!TileAt(tilemap, cell + kUp)) {
            findData.upList.push_back(cell);
        }
        if (!TileAt(tilemap, cell + kDown)) {
            findData.downList.push_back(cell);
        }
    }
    // A later qualifying cell overwrites an earlier one.
    for (CellPos cell : findData.leftList) {
        if (Contains(findData.upList, cell)) {
            findData.leftUp = cell;
        }
        if (Contains(findData.downList, cell)) {
            findData.leftDown = cell;
        }
    }
    // With coord (0,0), (1,0), (0,1) as the only set cells, both (1,0) and (0,1) have nothing to
    // the right or above. The later one in coord wins, so rightUp is (0,1); the order of coord
    // therefore decides such ties.
    for (CellPos cell : findData.rightList) {
        if (Contains(findData.upList, cell)) {
            findData.rightUp = cell;
        }
        if (Contains(findData.downList, cell)) {
            findData.rightDown = cell;
        }
    }
}

Platform::Vec3 TileMapHelper::GetWorldPositionByMouse() {
    const Platform::Vec2 mouse = Platform::Input::mousePosition();
    const Platform::Vec3 screen{mouse.x, mouse.y, 0.0f};
    const Platform::Camera* camera = Platform::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

CellPos TileMapHelper::GetTilePositionByMouse(const Platform::Grid* grid) {
    const Platform::Vec3 world = GetWorldPositionByMouse();
    if (grid) {
        return grid->WorldToCell(world);
    }
    // Flooring keeps cells even across the origin: -0.5 belongs to cell -1, while a plain cast
    // would round it towards zero into cell 0.
    return CellPos{static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y)), 0};
}

}  // namespace Orvel::MultiMap
