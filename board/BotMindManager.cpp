#include "board/BotMindManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "board/TileMapHelper.h"
#include "core/ui/Helpers.h"
#include "model/Board.h"
#include "model/BotSearch.h"
#include "model/RandomSource.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Orvel::MultiMap {
namespace {

using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;
using CellList = std::vector<CellPos>;

constexpr const char* kNoBoard = "BotMindManager: mapManager is not set";

// The cells a placement may not cover: a flag per board cell at z = 0 (all a laid rectangle
// ever reaches), with a summed-area table for whole-rectangle tests, and a set for cells at
// another z (only lists handed in from outside hold them). Cells off the board are left out:
// a candidate covering one already fails the bounds rule.
class BlockedCells {
public:
    explicit BlockedCells(IntPair mapSize)
        : width_(std::max(mapSize.x, 0)),
          height_(std::max(mapSize.y, 0)),
          flags_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

    void Add(const CellList& cells) {
        for (CellPos cell : cells) {
            if (!TileMapHelper::checkBounds(cell, IntPair{width_, height_})) {
                continue;
            }
            if (cell.z == 0) {
                Block(cell.x, cell.y);
            } else {
                layered_.insert(cell);
            }
        }
    }

    // (x, y) must be on the board.
    void Block(int x, int y) {
        flags_[Index(x, y)] = 1;
        any_ = true;
    }

    // `cell` must be on the board.
    bool Contains(CellPos cell) const {
        return cell.z == 0 ? flags_[Index(cell.x, cell.y)] != 0 : layered_.contains(cell);
    }

    void BuildSums() {
        if (!any_) {
            return;
        }
        const std::size_t stride = static_cast<std::size_t>(width_) + 1;
        sums_.assign(stride * (static_cast<std::size_t>(height_) + 1), 0);
        for (int y = 0; y < height_; ++y) {
            int row = 0;
            for (int x = 0; x < width_; ++x) {
                row += flags_[Index(x, y)];
                sums_[Sum(x + 1, y + 1)] = row + sums_[Sum(x + 1, y)];
            }
        }
    }

    // Whether any board cell at z = 0 in the inclusive box is blocked; the box must be on the
    // board and BuildSums must have run.
    bool AnyIn(int x0, int y0, int x1, int y1) const {
        return any_ && sums_[Sum(x1 + 1, y1 + 1)] - sums_[Sum(x0, y1 + 1)] -
                               sums_[Sum(x1 + 1, y0)] + sums_[Sum(x0, y0)] !=
                           0;
    }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    std::size_t Sum(int x, int y) const {
        return static_cast<std::size_t>(y) * (static_cast<std::size_t>(width_) + 1) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    bool any_ = false;
    std::vector<char> flags_;
    std::vector<int> sums_;
    std::unordered_set<CellPos> layered_;
};

// The territory layer as a model board, for the search of `tileBase`'s player: that
// player's cells as player 0, every other territory tile as player 1 (the search only asks
// whose side a cell is on). None when the layer cannot be a board: a size beyond a board's
// rows or a selection spread over several z.
std::optional<ZoneControl::Model::Board> BoardFromLayer(TileRef tileBase, const TileLayer* tilemap,
                                                        IntPair mapSize) {
    using ZoneControl::Model::Board;
    if (mapSize.x > Board::kMaxSide || mapSize.y > Board::kMaxSide) {
        return std::nullopt;
    }
    const int width = std::max(mapSize.x, 0);
    const int height = std::max(mapSize.y, 0);
    Board board(width, height);
    if (!tilemap) {
        return board;
    }
    std::array<Board::Row, Board::kMaxSide> mine{};
    std::array<Board::Row, Board::kMaxSide> other{};
    tilemap->ForEachTile([&](CellPos cell, TileRef tile) {
        if (cell.z != 0 || !TileMapHelper::checkBounds(cell, mapSize)) {
            return;
        }
        // A null tileBase owns nothing, as a scan for none finds nothing.
        auto& rows = tileBase && tile == tileBase ? mine : other;
        rows[static_cast<std::size_t>(cell.y)] |= Board::Row{1} << cell.x;
    });
    for (int y = 0; y < height; ++y) {
        board.AddToRow(0, y, mine[static_cast<std::size_t>(y)]);
        board.AddToRow(1, y, other[static_cast<std::size_t>(y)]);
    }
    return board;
}

// Draws through the process's random source, as every other draw of the match does.
class PlatformRandom final : public ZoneControl::Model::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override {
        return Platform::Random::Range(minInclusive, maxExclusive);
    }
};

// The bounding box of a selection, and whether the selection fills it exactly (duplicates
// allowed) on one z: the shape every laid roll has.
struct Shape {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int z = 0;
    bool filledBox = false;
};

Shape Measure(const CellList& selection) {
    Shape shape{selection[0].x, selection[0].x, selection[0].y, selection[0].y, selection[0].z};
    bool oneZ = true;
    for (CellPos cell : selection) {
        shape.minX = std::min(shape.minX, cell.x);
        shape.maxX = std::max(shape.maxX, cell.x);
        shape.minY = std::min(shape.minY, cell.y);
        shape.maxY = std::max(shape.maxY, cell.y);
        oneZ = oneZ && cell.z == shape.z;
    }
    const std::int64_t width = std::int64_t{shape.maxX} - shape.minX + 1;
    const std::int64_t area = width * (std::int64_t{shape.maxY} - shape.minY + 1);
    if (!oneZ || area > static_cast<std::int64_t>(selection.size())) {
        return shape;
    }
    std::vector<char> covered(static_cast<std::size_t>(area), 0);
    std::int64_t distinct = 0;
    for (CellPos cell : selection) {
        char& flag = covered[static_cast<std::size_t>((cell.y - shape.minY) * width +
                                                      (cell.x - shape.minX))];
        distinct += flag ? 0 : 1;
        flag = 1;
    }
    shape.filledBox = distinct == area;
    return shape;
}

// The legal placements as offsets from `selection`, in generation order. Every candidate is
// the selection moved by an offset, and two translations of one finite set of cells are equal
// exactly when their offsets are, so an offset seen before is a duplicate candidate: a flag
// per offset replaces comparing lists. A filled rectangle is tested against the rules in
// constant time with the summed-area table; any other shape cell by cell.
CellList FindPlaceOffsets(const CellList& markerPlaces, const CellList& selection, IntPair mapSize,
                          BlockedCells& blocked) {
    CellList offsets;
    if (markerPlaces.empty()) {
        Platform::Log::Error("markerPlaces.Count = " + std::to_string(markerPlaces.size()));
        return offsets;
    }
    if (selection.empty()) {
        return offsets;
    }

    const Shape shape = Measure(selection);
    if (shape.filledBox) {
        blocked.BuildSums();
        // Growth cells lie on the board, so an offset's x runs from -maxX to
        // width - 1 - minX, and likewise for y.
        const int spanX = mapSize.x + (shape.maxX - shape.minX);
        const int spanY = mapSize.y + (shape.maxY - shape.minY);
        std::vector<char> seen(static_cast<std::size_t>(spanX) * static_cast<std::size_t>(spanY),
                               0);
        for (CellPos marker : markerPlaces) {
            for (CellPos cell : selection) {
                const int dx = marker.x - cell.x;
                const int dy = marker.y - cell.y;
                char& flag = seen[static_cast<std::size_t>(dy + shape.maxY) *
                                      static_cast<std::size_t>(spanX) +
                                  static_cast<std::size_t>(dx + shape.maxX)];
                if (flag) {
                    continue;
                }
                flag = 1;
                const int x0 = shape.minX + dx;
                const int x1 = shape.maxX + dx;
                const int y0 = shape.minY + dy;
                const int y1 = shape.maxY + dy;
                if (x0 < 0 || y0 < 0 || x1 >= mapSize.x || y1 >= mapSize.y ||
                    blocked.AnyIn(x0, y0, x1, y1)) {
                    continue;
                }
                // Growth cells have z = 0, so every candidate cell lands on z = 0.
                offsets.push_back(CellPos{dx, dy, -shape.z});
            }
        }
        return offsets;
    }

    std::unordered_set<CellPos> seen;
    for (CellPos marker : markerPlaces) {
        for (CellPos cell : selection) {
            const CellPos offset = marker - cell;
            if (!seen.insert(offset).second) {
                continue;
            }
            const bool legal = std::all_of(selection.begin(), selection.end(), [&](CellPos part) {
                const CellPos moved = part + offset;
                return TileMapHelper::checkBounds(moved, mapSize) && !blocked.Contains(moved);
            });
            if (legal) {
                offsets.push_back(offset);
            }
        }
    }
    return offsets;
}

CellList FindPlaceOffsets(const BotMindManager::SearchData& searchData,
                          const BotMindManager::IntersectionRules& rules) {
    BlockedCells blocked(searchData.mapSize);
    if (rules.checkTheir) {
        blocked.Add(searchData.their);
    }
    if (rules.checkOther) {
        blocked.Add(searchData.other);
    }
    return FindPlaceOffsets(BotMindManager::GetMarkerPlaces(searchData), searchData.selection,
                            searchData.mapSize, blocked);
}

CellList Translate(const CellList& selection, CellPos offset) {
    CellList moved;
    moved.reserve(selection.size());
    for (CellPos cell : selection) {
        moved.push_back(cell + offset);
    }
    return moved;
}

}  // namespace

bool BotMindManager::CheckAndPlace(TileRef tileBase, const TileLayer* tilemap, IntPair mapSize,
                                   const CellList& selection, const IntersectionRules& rules,
                                   bool place) {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return false;
    }
    CellList offsets;
    std::optional<ZoneControl::Model::Board> board;
    const bool oneZ = std::all_of(selection.begin(), selection.end(),
                                  [&](CellPos cell) { return cell.z == selection.front().z; });
    if (tilemap == mapManager->layer_players && mapSize == mapManager->mapSize && oneZ) {
        board = BoardFromLayer(tileBase, tilemap, mapSize);
    }
    if (board) {
        // The turn's call: the territory layer read once into a board, searched over its
        // rows. Growth cells lie at z = 0, so every candidate lands there.
        ZoneControl::Model::Cells cells;
        cells.reserve(selection.size());
        for (CellPos cell : selection) {
            cells.push_back({cell.x, cell.y});
        }
        ZoneControl::Model::BotSearch search;
        const ZoneControl::Model::Cells& found =
            search.Find(*board, 0, cells,
                        ZoneControl::Model::PlacementRules{rules.checkTheir, rules.checkOther});
        if (search.NoGrowthCells()) {
            Platform::Log::Error("markerPlaces.Count = 0");
        }
        const int z = selection.empty() ? 0 : -selection.front().z;
        for (ZoneControl::Model::Cell offset : found) {
            offsets.push_back(CellPos{offset.x, offset.y, z});
        }
    } else {
        offsets = FindPlaceOffsets(
            SearchData(tileBase, tilemap, mapSize, selection, mapManager->GetTheir(tileBase),
                       mapManager->GetOther(tileBase)),
            rules);
    }
    if (offsets.empty()) {
        return false;
    }
    PlatformRandom random;
    const int index =
        ZoneControl::Model::BotSearch::DrawIndex(static_cast<int>(offsets.size()), random)
            .value_or(0);
    if (place) {
        MoveSelection(Translate(selection, offsets[static_cast<std::size_t>(index)]));
    }
    return true;
}

BotMindManager::Combinations BotMindManager::FindPlaceCombination(const SearchData& searchData,
                                                                  const IntersectionRules& rules) {
    Combinations combinations;
    const CellList offsets = FindPlaceOffsets(searchData, rules);
    combinations.reserve(offsets.size());
    for (CellPos offset : offsets) {
        combinations.push_back(Translate(searchData.selection, offset));
    }
    return combinations;
}

BotMindManager::CellList BotMindManager::GetMarkerPlaces(const SearchData& searchData) {
    return TileMapHelper::GetAllEmpty(searchData.tileBase, searchData.tilemap, searchData.mapSize,
                                      false);
}

BotMindManager::Combinations BotMindManager::ApplyRules(const Combinations& combinations,
                                                        const SearchData& searchData,
                                                        const IntersectionRules& rules) {
    const std::unordered_set<CellPos> their(searchData.their.begin(), searchData.their.end());
    const std::unordered_set<CellPos> other(searchData.other.begin(), searchData.other.end());
    auto covers = [](const Combination& combination, const std::unordered_set<CellPos>& cells) {
        return std::any_of(combination.begin(), combination.end(),
                           [&](CellPos cell) { return cells.contains(cell); });
    };
    Combinations kept;
    for (const Combination& combination : combinations) {
        if (ChechBoundsSelection(combination, searchData.mapSize) &&
            !(rules.checkTheir && covers(combination, their)) &&
            !(rules.checkOther && covers(combination, other))) {
            kept.push_back(combination);
        }
    }
    return kept;
}

bool BotMindManager::ChechBoundsSelection(const CellList& list, IntPair mapSize) {
    return std::all_of(list.begin(), list.end(), [mapSize](CellPos cell) {
        return TileMapHelper::checkBounds(cell, mapSize);
    });
}

bool BotMindManager::ContainsCombination(const Combinations& combinations,
                                         const Combination& combination) {
    return std::any_of(combinations.begin(), combinations.end(), [&](const Combination& kept) {
        return EqualsCombination(kept, combination);
    });
}

bool BotMindManager::EqualsCombination(const Combination& a, const Combination& b) {
    return std::all_of(a.begin(), a.end(), [&b](CellPos cell) {
        return std::find(b.begin(), b.end(), cell) != b.end();
    });
}

void BotMindManager::MoveSelection(const Combination& combination) {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return;
    }
    mapManager->ClearSelection();
    for (CellPos cell : combination) {
        if (mapManager->layer_selections) {
            mapManager->layer_selections->SetTile(cell, mapManager->tile_Selection);
        }
        if (mapManager->layer_mask) {
            mapManager->layer_mask->SetTile(cell, mapManager->tile_Diagonals);
        }
    }
}

void BotMindManager::DebugFindSelection() {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return;
    }
    debugSearchData.selection = mapManager->GetSelection();
    debugSearchData.their = mapManager->GetTheir(debugSearchData.tileBase);
    debugSearchData.other = mapManager->GetOther(debugSearchData.tileBase);
    Platform::Log::Info("selection = " + std::to_string(debugSearchData.selection.size()) +
                        " their = " + std::to_string(debugSearchData.their.size()) +
                        " other = " + std::to_string(debugSearchData.other.size()));
}

void BotMindManager::DebugFind() {
    debugResult = FindPlaceCombination(debugSearchData, debugRules);
    Platform::Log::Info("combinations = " + std::to_string(debugResult.size()));
}

void BotMindManager::Next() {
    currentID =
        Core::Helps::Helpers::GetCycledID(currentID, static_cast<int>(debugResult.size()), 1);
    MoveDebug();
}

void BotMindManager::Previous() {
    currentID =
        Core::Helps::Helpers::GetCycledID(currentID, static_cast<int>(debugResult.size()), -1);
    MoveDebug();
}

const BotMindManager::Combination* BotMindManager::DebugCurrent(const char* operation) const {
    if (currentID < 0 || currentID >= static_cast<int>(debugResult.size())) {
        Platform::Log::Warning(std::string("BotMindManager: ") + operation + " has no candidate " +
                               std::to_string(currentID) + " (" +
                               std::to_string(debugResult.size()) + " found)");
        return nullptr;
    }
    return &debugResult[static_cast<std::size_t>(currentID)];
}

void BotMindManager::MoveDebug() {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return;
    }
    const Combination* current = DebugCurrent("MoveDebug");
    if (!current || !mapManager->layer_debug) {
        return;
    }
    mapManager->layer_debug->ClearAllTiles();
    for (CellPos cell : *current) {
        mapManager->layer_debug->SetTile(cell, mapManager->debug_1);
    }
}

void BotMindManager::MoveSelection() {
    if (const Combination* current = DebugCurrent("MoveSelection")) {
        MoveSelection(*current);
    }
}

void BotMindManager::OnCloned(const Platform::CloneMap& map) {
    mapManager = map.Remap(mapManager);
}

}  // namespace Orvel::MultiMap
