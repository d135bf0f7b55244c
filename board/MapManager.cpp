/*
 * Keeps the board's tile layers and a bit-row model of who owns each cell in step, and answers the
 * turn's questions about selection, gain and territory from them. Ownership reads go through
 * SyncedBoard, which rereads the player layer when its pointer, its version or the map size has
 * changed; when the model cannot hold the layer, the callers scan tiles instead. Put routes
 * single-cell writes: player cells on the board change the model first and are then drawn by
 * DrawBoard, while selection and mask cells pass through their LayerCells records. The fill
 * methods end by clearing the selection. Update turns pointer input into presses, drags and taps,
 * in an order the later steps rely on.
 */
#include "board/MapManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "board/EventSystemEx.h"
#include "core/PlayerData.h"
#include "platform/Camera.h"
#include "platform/CloneMap.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace Orvel::MultiMap {
namespace {

using Platform::CellPos;
using Platform::Input;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;

using ZoneControl::Model::Board;
using ZoneControl::Model::Cell;
using ZoneControl::Model::FillMode;
using ZoneControl::Model::Rect;

// Layers may be left unassigned; a null one is skipped.
void Clear(TileLayer* layer) {
    if (layer) {
        layer->ClearAllTiles();
    }
}

// True for a tile of whatever kind, so it asks whether the cell is occupied, not by whom.
bool Holds(const TileLayer* layer, CellPos cell) {
    return TileMapHelper::TileAt(layer, cell);
}

std::string SizeText(IntPair size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// A column of the model is one bit of a Board::Row, so a larger board cannot be modelled and is
// answered by scanning the layer.
bool FitsBoard(IntPair size) {
    return size.x <= Board::kMaxSide && size.y <= Board::kMaxSide;
}

// Model cells carry no z; the board's cells lie at z 0, and the order is kept.
MapManager::CellList ToCellList(const ZoneControl::Model::Cells& cells) {
    MapManager::CellList result;
    result.reserve(cells.size());
    for (Cell cell : cells) {
        result.push_back(CellPos{cell.x, cell.y, 0});
    }
    return result;
}

}  // namespace

// A stored value equal to defaultMapSize is returned without a range check, so callers must still
// test the index, as SetMapSize does. With three sizes and a default of 1, a stored 2 gives 2,
// while a stored 3 warns and gives 1.
int MapManager::savedMapSize() const {
    const int stored =
        Core::PlayerData::GetInt(Core::PlayerData::Keys::savedMapSize, defaultMapSize);
    if (stored == defaultMapSize || (stored >= 0 && stored < static_cast<int>(mapSizes.size()))) {
        return stored;
    }
    Platform::Log::Warning("MapManager: stored savedMapSize " + std::to_string(stored) +
                           " is not an index of mapSizes (" + std::to_string(mapSizes.size()) +
                           " sizes); using defaultMapSize " + std::to_string(defaultMapSize));
    return defaultMapSize;
}

void MapManager::savedMapSize(int value) {
    Core::PlayerData::SetInt(Core::PlayerData::Keys::savedMapSize, value);
}

// A bad index changes nothing: the current index, the stored one and mapSize stay together. A good
// one changes only these numbers; the background is not redrawn until Init runs. The ownership
// model notices the new size at its next SyncedBoard call.
void MapManager::SetMapSize(int id) {
    if (id < 0 || id >= static_cast<int>(mapSizes.size())) {
        Platform::Log::Warning("MapManager: SetMapSize(" + std::to_string(id) +
                               ") is not an index of mapSizes (" + std::to_string(mapSizes.size()) +
                               " sizes); keeping " + SizeText(mapSize));
        return;
    }
    currentMapSize = id;
    savedMapSize(id);
    mapSize = mapSizes[static_cast<std::size_t>(id)];
}

// Once tile_Map has fallen back to tile_Back it keeps that tile for later calls. The filled box
// excludes its upper corner: a 5x4 board covers x 0 to 4 and y 0 to 3 at z 0.
void MapManager::Init() {
    if (!tile_Map) {
        tile_Map = tile_Back;
    }
    if (!layer_map) {
        return;
    }
    layer_map->ClearAllTiles();
    layer_map->FillArea({{0, 0, 0}, {mapSize.x, mapSize.y, 1}}, tile_Map);
}

void MapManager::InitMap(TileRef tileBase) {
    tile_Map = tileBase;
    Init();
}

// Sets mapSize directly and leaves currentMapSize and the stored index alone, so a later ClearAll
// returns to the size currentMapSize names.
void MapManager::InitMap(TileRef tileBase, IntPair size) {
    mapSize = size;
    tile_Map = tileBase;
    Init();
}

// The size is restored before Init, because Init fills the area mapSize describes.
void MapManager::ClearAll() {
    SetMapSize(currentMapSize);
    Init();
    Clear(layer_players);
    Clear(layer_markers);
    Clear(layer_debug);
    ClearSelection();
    movebleTiles.reset();  // the dragged territory is gone too
}

// Nothing is clipped here: the returned list is the whole rectangle, in laying order, even where
// part of it lies off the board, whereas GetSelection reports only cells within mapSize.
MapManager::CellList MapManager::AddSelection(CellPos coord, IntPair direction, IntPair size) {
    CellList result = SelectionCells(coord, direction, size);
    for (CellPos cell : result) {
        Put(layer_selections, cell, tile_Selection);
        Put(layer_mask, cell, tile_Diagonals);
    }
    return result;
}

// Lays row by row away from the starting corner. From (4,2) with direction (-1,1) and size 2x2 the
// order is (4,2), (3,2), (4,3), (3,3).
MapManager::CellList MapManager::SelectionCells(CellPos coord, IntPair direction, IntPair size) {
    CellList result;
    // NOTE: a negative size never reaches its end cell stepping towards `direction`; it lays
    // nothing, like a zero size or direction.
    if (direction.x == 0 || direction.y == 0 || size.x <= 0 || size.y <= 0) {
        return result;
    }
    result.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    for (int row = 0; row < size.y; ++row) {
        for (int column = 0; column < size.x; ++column) {
            result.push_back(
                CellPos{coord.x + column * direction.x, coord.y + row * direction.y, 0});
        }
    }
    return result;
}

// Clears through the cell records, so an emptied layer is still known and FillPlayerCells can take
// its direct path. The caption and the remembered gain go together, as they describe the same
// rectangle.
void MapManager::ClearSelection() {
    selectionCells_.Clear(layer_selections);
    maskCells_.Clear(layer_mask);
    if (layer_selections) {
        layer_selections->outline = TileLayer::Outline::None;
        layer_selections->caption.clear();
    }
    shownGain_.reset();
    // A finger still held over the cleared rectangle would otherwise draw its old cells into
    // the next rectangle on its next move.
    movebleSelection.reset();
    movebleDiagonals.reset();
}

void MapManager::DebugAddSelection() {
    AddSelection(debugSelection_coord, debugSelection_direction, debugSelection_size);
}

// Reads the record while it matches the layer and scans the layer otherwise. Both give the cells
// in row order, which SelectionRect depends on.
MapManager::CellList MapManager::GetSelection() const {
    if (selectionCells_.Knows(layer_selections)) {
        return selectionCells_.CellsOf(tile_Selection, mapSize);
    }
    return TileMapHelper::GetAllByBase(tile_Selection, layer_selections, mapSize);
}

// Writes the selection and its mask copy as a pair through their records; the drags move the two
// layers separately and expect them to have the same shape.
void MapManager::PutSelectionCell(CellPos cell) {
    selectionCells_.Set(layer_selections, cell, tile_Selection);
    maskCells_.Set(layer_mask, cell, tile_Diagonals);
}

// With markSelection off the outline is removed whatever the verdict, and the colour alone tells
// it.
void MapManager::SetSelectionLegal(bool legal) {
    SetSelectionColor(legal ? Platform::Color::Green() : Platform::Color::Red());
    if (layer_selections) {
        layer_selections->outline = !markSelection ? TileLayer::Outline::None
                                    : legal        ? TileLayer::Outline::Solid
                                                   : TileLayer::Outline::Dashed;
    }
}

// Free cells count, the player's own never do, and other players' count only when they would be
// replaced. For six cells, three free, one own and two foreign, the result is 3, or 5 with
// replaceOther.
int MapManager::SelectionGain(TileRef tileBase, bool replaceOther) const {
    int gain = 0;
    if (const Board* board = SyncedBoard()) {
        // A tile without a slot gives kNone here, so every owned cell under the selection counts
        // as someone else's.
        const int player = ModelPlayer(tileBase);
        for (CellPos cell : GetSelection()) {
            const int owner = board->Owner(Cell{cell.x, cell.y});
            gain += owner == Board::kNone || (replaceOther && owner != player) ? 1 : 0;
        }
        return gain;
    }
    for (CellPos cell : GetSelection()) {
        const TileRef owner = TileMapHelper::TileAt(layer_players, cell);
        if (owner ? (replaceOther && owner != tileBase) : true) {
            ++gain;
        }
    }
    return gain;
}

// The gain is remembered even when markSelection hides the caption.
void MapManager::ShowSelectionGain(bool show, int gain) {
    shownGain_ = show ? std::optional<int>(gain) : std::nullopt;
    if (layer_selections) {
        layer_selections->caption = show && markSelection ? "+" + std::to_string(gain) : "";
    }
}

void MapManager::SetSelectionColor(Platform::Color color) {
    selectionCells_.Tint(layer_selections, color);
    maskCells_.Tint(layer_mask, color);
}

bool MapManager::CheckSelectionContains(TileRef baseFind, const TileLayer* layerFind) const {
    // A free cell reads as a null tile, so a null search would otherwise match the first free cell
    // under the selection.
    if (!baseFind) {
        return false;
    }
    // Only the player layer has a model; markers and other layers are compared tile by tile.
    if (const Board* board = layerFind == layer_players ? SyncedBoard() : nullptr) {
        const int player = ModelPlayer(baseFind);
        // kNone is also the owner of a free cell, so going on would report a match on empty
        // ground.
        if (player == Board::kNone) {
            return false;
        }
        const CellList cells = GetSelection();
        return std::any_of(cells.begin(), cells.end(), [&](CellPos cell) {
            return board->Owner(Cell{cell.x, cell.y}) == player;
        });
    }
    for (CellPos cell : GetSelection()) {
        if (TileMapHelper::TileAt(layerFind, cell) == baseFind) {
            return true;
        }
    }
    return false;
}

bool MapManager::CheckSelectionContainsMarkers(TileRef markerBase) const {
    return CheckSelectionContains(markerBase, layer_markers);
}

bool MapManager::CheckSelectionContainsTiles(TileRef tileBase) const {
    return CheckSelectionContains(tileBase, layer_players);
}

MapManager::CellList MapManager::GetTheir(TileRef tileBase) const {
    if (const Board* board = SyncedBoard()) {
        return ToCellList(board->PlayerCells(ModelPlayer(tileBase)));
    }
    return TileMapHelper::GetAllByBase(tileBase, layer_players, mapSize);
}

// Lists the cells of every territory but this one, territory after territory. Both paths order the
// territories by their first cell in row order, so the result does not depend on which path ran.
MapManager::CellList MapManager::GetOther(TileRef tileBase) const {
    if (const Board* board = SyncedBoard()) {
        // Territories in the order of their first cell in row order.
        const int self = ModelPlayer(tileBase);
        // Each pair is a territory's first cell as one sortable number, then its player. The row
        // is multiplied by kMaxSide and the column is smaller than that, so a territory starting
        // at (3,2) comes before one starting at (0,3).
        std::vector<std::pair<long long, int>> firsts;
        for (int player = 0; player < Board::kMaxPlayers; ++player) {
            // Testing the player in the loop condition skips the caller's own territory at once.
            // The lowest set bit of the first non-empty row is that row's leftmost column, so the
            // search can stop there.
            for (int y = 0; player != self && y < board->Height(); ++y) {
                if (const Board::Row row = board->PlayerRow(player, y)) {
                    firsts.emplace_back(
                        static_cast<long long>(y) * Board::kMaxSide + std::countr_zero(row),
                        player);
                    break;
                }
            }
        }
        std::sort(firsts.begin(), firsts.end());
        CellList result;
        for (const auto& [first, player] : firsts) {
            const CellList cells = ToCellList(board->PlayerCells(player));
            result.insert(result.end(), cells.begin(), cells.end());
        }
        return result;
    }
    // One scan, grouped by tile in order of first appearance: the same list as a scan per
    // distinct tile, group after group.
    std::vector<std::pair<TileRef, CellList>> groups;
    if (layer_players) {
        layer_players->ForEachTile([&](CellPos cell, TileRef tile) {
            // Tiles on another z or beyond mapSize are not part of the board and are left out, as
            // in the model.
            if (cell.z != 0 || !TileMapHelper::checkBounds(cell, mapSize)) {
                return;
            }
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [tile](const auto& entry) { return entry.first == tile; });
            if (group == groups.end()) {
                groups.emplace_back(tile, CellList{});
                // Adding a group may move the vector's storage and invalidate the iterator, so it
                // is taken again.
                group = std::prev(groups.end());
            }
            group->second.push_back(cell);
        });
    }
    CellList result;
    for (const auto& [tile, cells] : groups) {
        if (tile != tileBase) {
            result.insert(result.end(), cells.begin(), cells.end());
        }
    }
    return result;
}

// A tile that has no slot owns nothing on the board, and Count is asked only for real player
// numbers.
int MapManager::GetCountByBase(TileRef tileBase, const TileLayer* tilemap) const {
    if (const Board* board = tilemap == layer_players ? SyncedBoard() : nullptr) {
        const int player = ModelPlayer(tileBase);
        return player == Board::kNone ? 0 : board->Count(player);
    }
    return static_cast<int>(TileMapHelper::GetAllByBase(tileBase, tilemap, mapSize).size());
}

int MapManager::GetCountPlayerTileByBase(TileRef tileBase) const {
    return GetCountByBase(tileBase, layer_players);
}

namespace {

FillMode ModeOf(bool clearOther, bool replaceOther) {
    // replaceOther is tested first, so it wins over clearOther.
    return replaceOther ? FillMode::ReplaceOther
           : clearOther ? FillMode::ClearOther
                        : FillMode::KeepOther;
}

}  // namespace

// A null tileBase is allowed: the covered cells are then emptied under the clearing and replacing
// modes and left alone otherwise. When a real tile finds no free slot, the layer is written cell
// by cell instead.
void MapManager::FillPlayerSelection(TileRef tileBase, bool clearOther, bool replaceOther) {
    const FillMode mode = ModeOf(clearOther, replaceOther);
    Board* board = layer_players ? SyncedBoard() : nullptr;
    const int player = board && tileBase ? SlotFor(tileBase) : Board::kNone;
    if (board && (player != Board::kNone || !tileBase)) {
        std::vector<Rect> rects;
        // A full rectangle is filled in one go. A selection with gaps becomes one-cell rectangles,
        // so the gaps are left untouched.
        if (const std::optional<Rect> rect = SelectionRect()) {
            rects.push_back(*rect);
        } else {
            for (CellPos cell : GetSelection()) {
                rects.push_back(Rect{cell.x, cell.y, 1, 1});
            }
        }
        FillRects(*board, player, rects, mode);
        return;
    }
    // The layer path keeps the rules of ModeOf: a free cell takes the tile, replaceOther
    // overwrites whatever is there, and clearOther empties foreign cells without claiming them.
    // The player's own cells stay in the last case.
    for (CellPos cell : GetSelection()) {
        const TileRef owner = TileMapHelper::TileAt(layer_players, cell);
        if (!owner || replaceOther) {
            Put(layer_players, cell, tileBase);
        } else if (clearOther && owner != tileBase) {
            Put(layer_players, cell, nullptr);
        }
    }
    ClearSelection();
}

// The slow path lays the cells onto the selection and fills the whole of it, including what was
// selected before. The direct path would leave such earlier cells out, which is why it demands an
// empty layer.
void MapManager::FillPlayerCells(TileRef tileBase, const CellList& cells, bool clearOther,
                                 bool replaceOther) {
    // At once only where laying the cells would have made them the whole selection: a
    // selection tile to lay, a selection layer known to be empty and a full rectangle.
    Board* board = layer_players && tileBase && tile_Selection && layer_selections &&
                           selectionCells_.Knows(layer_selections) &&
                           layer_selections->usedCellCount() == 0
                       ? SyncedBoard()
                       : nullptr;
    const std::optional<Rect> rect = board ? BoardRect(cells) : std::nullopt;
    // The slot is asked for only once the cells are known to form a rectangle, because SlotFor may
    // hand a slot over to the new tile.
    const int player = rect ? SlotFor(tileBase) : Board::kNone;
    if (player == Board::kNone) {
        for (CellPos cell : cells) {
            Put(layer_selections, cell, tile_Selection);
            Put(layer_mask, cell, tile_Diagonals);
        }
        FillPlayerSelection(tileBase, clearOther, replaceOther);
        return;
    }
    FillRects(*board, player, {&*rect, 1}, ModeOf(clearOther, replaceOther));
}

// Skips building a cell list when the rectangle lies on the board and the selection is known to be
// empty. Otherwise the rectangle is spelled out in row order and FillPlayerCells decides; a zero
// or negative side spells out no cells.
void MapManager::FillPlayerRect(TileRef tileBase, const Rect& rect, bool clearOther,
                                bool replaceOther) {
    Board* board = layer_players && tileBase && tile_Selection && layer_selections &&
                           selectionCells_.Knows(layer_selections) &&
                           layer_selections->usedCellCount() == 0 && rect.width > 0 &&
                           rect.height > 0
                       ? SyncedBoard()
                       : nullptr;
    const int player = board && board->Contains(rect) ? SlotFor(tileBase) : Board::kNone;
    if (player == Board::kNone) {
        CellList cells;
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                cells.push_back(CellPos{x, y, 0});
            }
        }
        FillPlayerCells(tileBase, cells, clearOther, replaceOther);
        return;
    }
    FillRects(*board, player, {&rect, 1}, ModeOf(clearOther, replaceOther));
}

// The board must be the synced one, since DrawBoard draws from view_. With no player and KeepOther
// no owner changes, but the rectangles are still redrawn and the selection is still cleared.
void MapManager::FillRects(Board& board, int player, std::span<const Rect> rects, FillMode mode) {
    for (const Rect& rect : rects) {
        if (player != Board::kNone) {
            board.Fill(rect, player, mode);
        } else if (mode != FillMode::KeepOther) {
            // No one's tile: the covered cells are cleared.
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    board.SetOwner(Cell{x, y}, Board::kNone);
                }
            }
        }
        // The model was changed above and the layer shows it only through this call, which also
        // records the layer's new version.
        DrawBoard(rect);
    }
    ClearSelection();
}

// Tells whether the cells, in whatever order, fill one box on the board exactly once each. (2,1),
// (3,1), (2,2), (3,2) span a 2x2 box and match its four cells; without (3,2) there are three, so
// the result is none. The caller must have a model that holds, which keeps each column within a
// row's bits.
std::optional<Rect> MapManager::BoardRect(const CellList& cells) const {
    if (cells.empty()) {
        return std::nullopt;
    }
    CellPos low = cells.front();
    CellPos high = cells.front();
    for (CellPos cell : cells) {
        if (cell.z != 0 || !TileMapHelper::checkBounds(cell, mapSize)) {
            return std::nullopt;
        }
        low = {std::min(low.x, cell.x), std::min(low.y, cell.y), 0};
        high = {std::max(high.x, cell.x), std::max(high.y, cell.y), 0};
    }
    const Rect rect{low.x, low.y, high.x - low.x + 1, high.y - low.y + 1};
    // The product is taken in 64 bits so it cannot overflow int. The height test keeps the row
    // index below within the array.
    if (static_cast<long long>(rect.width) * rect.height != static_cast<long long>(cells.size()) ||
        rect.height > Board::kMaxSide) {
        return std::nullopt;
    }
    // As many cells as the box holds: they fill it unless one is given twice.
    std::array<Board::Row, Board::kMaxSide> rows;
    // Only the box's own rows are zeroed, and only those are read.
    std::fill_n(rows.begin(), rect.height, Board::Row{0});
    for (CellPos cell : cells) {
        Board::Row& row = rows[static_cast<std::size_t>(cell.y - rect.y)];
        const Board::Row bit = Board::Row{1} << cell.x;
        // With (2,1) given twice and (3,2) missing, the count is still four; the second (2,1)
        // finds its bit set, which exposes the gap.
        if (row & bit) {
            return std::nullopt;
        }
        row |= bit;
    }
    return rect;
}

// The growth cells come from the model when it holds and from a scan of the player layer
// otherwise. Markers already on the layer are not removed first.
void MapManager::AddMarkers(TileRef tileBase, TileRef markerBase, bool cornerTouch) {
    if (const Board* board = SyncedBoard()) {
        for (Cell cell : board->GrowthCells(ModelPlayer(tileBase), cornerTouch)) {
            Put(layer_markers, CellPos{cell.x, cell.y, 0}, markerBase);
        }
        return;
    }
    for (CellPos cell : TileMapHelper::GetAllEmpty(tileBase, layer_players, mapSize, cornerTouch)) {
        Put(layer_markers, cell, markerBase);
    }
}

void MapManager::AddMarkersCurrent() {
    AddMarkers(currentPlayer, debug_1);
}

// The tile here is the marker's, not a player's; markers drawn with other tiles stay.
void MapManager::ClearMarkers(TileRef tileBase) {
    for (CellPos cell : TileMapHelper::GetAllByBase(tileBase, layer_markers, mapSize)) {
        Put(layer_markers, cell, nullptr);
    }
}

void MapManager::ClearMarkersAll() {
    Clear(layer_markers);
}

MapManager::FindData MapManager::GetSelectionInfo() const {
    FindData findData;
    TileMapHelper::Find(GetSelection(), layer_selections, findData);
    return findData;
}

void MapManager::Find(int id) {
    ShowDebug(GetSelectionInfo(), id);
}

// Ids 0 to 3 show one corner and 4 to 7 one side. Another id leaves the debug layer empty, because
// the clearing comes first.
void MapManager::ShowDebug(const FindData& findData, int id) {
    Clear(layer_debug);
    auto drawList = [this](const CellList& cells) {
        for (CellPos cell : cells) {
            Put(layer_debug, cell, debug_1);
        }
    };
    switch (id) {
        case 0:
            Put(layer_debug, findData.leftUp, debug_1);
            break;
        case 1:
            Put(layer_debug, findData.rightUp, debug_1);
            break;
        case 2:
            Put(layer_debug, findData.leftDown, debug_1);
            break;
        case 3:
            Put(layer_debug, findData.rightDown, debug_1);
            break;
        case 4:
            drawList(findData.leftList);
            break;
        case 5:
            drawList(findData.upList);
            break;
        case 6:
            drawList(findData.rightList);
            break;
        case 7:
            drawList(findData.downList);
            break;
        default:
            break;
    }
}

// Runs one frame of a drag. `moveble` holds the grabbed cells, and none or an empty list means
// nothing is held, so the call waits for a press. `tilemapMask` is the layer whose tiles block the
// way, and `start` is the pointer cell the last step was measured from. A step moves the whole
// group or none of it.
void MapManager::UpdateMove(TileRef tileBase, TileLayer* tilemap, const TileLayer* tilemapMask,
                            CellPos& start, std::optional<CellList>& moveble) {
    // Within Update the pointer's cell has been found already; a call from elsewhere looks it up
    // itself.
    const CellPos current =
        framePointer_ ? *framePointer_ : TileMapHelper::GetTilePositionByMouse(grid);
    currentMovePosition = current;

    if (moveble && !moveble->empty()) {
        // A press that may still be a tap moves nothing yet.
        if (current != start && !(press_ && !press_->dragging)) {
            const CellPos delta = current - start;
            moveDelta = delta;
            // Dragged cells lie on the board, so one flag per board cell tells a dragged
            // cell (which the step vacates) from an obstacle.
            const std::size_t width = static_cast<std::size_t>(std::max(mapSize.x, 0));
            std::vector<char> dragged(width * static_cast<std::size_t>(std::max(mapSize.y, 0)), 0);
            auto index = [width](CellPos cell) {
                return static_cast<std::size_t>(cell.y) * width + static_cast<std::size_t>(cell.x);
            };
            for (CellPos cell : *moveble) {
                if (TileMapHelper::checkBounds(cell, mapSize)) {
                    dragged[index(cell)] = 1;
                }
            }
            // The bounds test comes first because index() is valid only for board cells. Dragging
            // (2,0) and (3,0) one to the right, (3,0) is occupied but about to be vacated and
            // passes, while a foreign tile on (4,0) refuses the whole step.
            const bool refused = std::any_of(moveble->begin(), moveble->end(), [&](CellPos cell) {
                const CellPos target = cell + delta;
                return !TileMapHelper::checkBounds(target, mapSize) ||
                       (Holds(tilemapMask, target) && !dragged[index(target)]);
            });
            if (!refused) {
                // The old cells are all emptied before a new one is written. In a single pass, a
                // group moving onto part of itself would erase cells it had just placed.
                for (CellPos cell : *moveble) {
                    Put(tilemap, cell, nullptr);
                }
                for (CellPos& cell : *moveble) {
                    cell = cell + delta;
                    Put(tilemap, cell, tileBase);
                }
                onMoveSelection.Invoke();
            }
            // A refused step is lost: the drag goes on from the pointer's new cell.
            start = current;
        }
        // Tested after the step, so a move made in the frame of the release still counts.
        if (Input::GetMouseButtonUp(Input::kPrimaryButton)) {
            moveble.reset();
        }
        return;
    }

    if (Input::GetMouseButtonDown(Input::kPrimaryButton) &&
        !EventSystemEx::IsPointerOverInterface()) {
        start = current;
        moveble.emplace();
        // In this mode the tile's cells are taken wherever the press lands; a press on an occupied
        // cell replaces them below with the group GetNeighbours finds from there.
        if (moveSelection && !moveSelectionByTile) {
            *moveble = TileMapHelper::GetAllByBase(tileBase, tilemap, mapSize);
        }
        if (Holds(tilemap, current)) {
            *moveble = TileMapHelper::GetNeighbours(current, tileBase, tilemap, mapSize);
        } else if (moveble->empty() && selectionGrabPixels > 0.0f &&
                   (tilemap == layer_selections || tilemap == layer_mask) && NearSelection()) {
            *moveble = TileMapHelper::GetAllByBase(tileBase, tilemap, mapSize);
        }
    }
}

// Tells whether the press lies within grabbing distance of a selected cell, measured to the cell's
// edge rather than its centre. Without a grid, cells are taken as one unit wide from the origin.
bool MapManager::NearSelection() const {
    const CellList cells = GetSelection();
    if (cells.empty()) {
        return false;
    }
    const Platform::Vec2 cell = grid ? grid->cellSize : Platform::Vec2{1.0f, 1.0f};
    // The grab distance in world units: the pixels as the camera maps them, at least a cell.
    float reach = std::max(cell.x, cell.y);
    if (const Platform::Camera* camera = Platform::Camera::main()) {
        // Two screen points are converted and subtracted, so the camera's position drops out and
        // only its scale remains.
        const Platform::Vec3 a = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        const Platform::Vec3 b = camera->ScreenToWorldPoint({selectionGrabPixels, 0.0f, 0.0f});
        reach = std::max(reach, std::fabs(b.x - a.x));
    }
    const Platform::Vec3 press = TileMapHelper::GetWorldPositionByMouse();
    const Platform::Vec3 origin = grid ? grid->CellToWorld({0, 0, 0}) : Platform::Vec3{};
    for (CellPos c : cells) {
        const float x0 = origin.x + static_cast<float>(c.x) * cell.x;
        const float y0 = origin.y + static_cast<float>(c.y) * cell.y;
        // The distance outside the cell along one axis, zero within it. For a cell from x 3 to 4
        // and a press at 4.5, the largest of -1.5, 0 and 0.5 is 0.5. The squares are compared
        // below, which needs no root.
        const float dx = std::max({x0 - press.x, 0.0f, press.x - (x0 + cell.x)});
        const float dy = std::max({y0 - press.y, 0.0f, press.y - (y0 + cell.y)});
        if (dx * dx + dy * dy <= reach * reach) {
            return true;
        }
    }
    return false;
}

// Moves the selection and its mask by one offset so that the rectangle sits around the pressed
// cell. Territories are not consulted; legality is left to others.
void MapManager::MoveSelectionOnto(CellPos pressed) {
    const CellList cells = GetSelection();
    if (cells.empty()) {
        return;
    }
    CellPos low = cells.front();
    CellPos high = cells.front();
    for (CellPos c : cells) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), 0};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), 0};
    }
    const int width = high.x - low.x + 1;
    const int height = high.y - low.y + 1;
    // Centred on the pressed cell, then pushed back onto the board.
    const int x = std::clamp(pressed.x - (width - 1) / 2, 0, std::max(mapSize.x - width, 0));
    const int y = std::clamp(pressed.y - (height - 1) / 2, 0, std::max(mapSize.y - height, 0));
    const CellPos delta{x - low.x, y - low.y, 0};
    // Already in place: nothing is written and the move callback stays silent.
    if (delta == CellPos{}) {
        return;
    }
    const TileRef selection = tile_Selection;
    const TileRef diagonals = tile_Diagonals;
    const CellList masks = TileMapHelper::GetAllByBase(tile_Diagonals, layer_mask, mapSize);
    // Both layers are emptied before either is rewritten, since the old and new places may
    // overlap. The callback runs after the last write, so its listeners see the selection and mask
    // in their final place.
    for (CellPos c : cells) {
        Put(layer_selections, c, nullptr);
    }
    for (CellPos c : masks) {
        Put(layer_mask, c, nullptr);
    }
    for (CellPos c : cells) {
        Put(layer_selections, c + delta, selection);
    }
    for (CellPos c : masks) {
        Put(layer_mask, c + delta, diagonals);
    }
    onMoveSelection.Invoke();
}

// Buttons are read as held, not as pressed, so sweeping the pointer paints or erases along its
// way. Painting takes only free board cells and never overwrites an owner; erasing takes a cell
// from whoever has it.
void MapManager::EditMode() {
    const CellPos cell = TileMapHelper::GetTilePositionByMouse(grid);
    if (Input::GetMouseButton(Input::kPrimaryButton) && TileMapHelper::checkBounds(cell, mapSize) &&
        !Holds(layer_players, cell)) {
        Put(layer_players, cell, currentPlayer);
    }
    if (Input::GetMouseButton(Input::kSecondaryButton) && Holds(layer_players, cell)) {
        Put(layer_players, cell, nullptr);
    }
}

// Removes the group GetNeighbours finds from the pointer's cell for currentPlayer's tile. The list
// is complete before the first cell is emptied, so the erasing cannot cut the search short.
void MapManager::Kill() {
    const CellPos cell = TileMapHelper::GetTilePositionByMouse(grid);
    if (!Holds(layer_players, cell)) {
        return;
    }
    for (CellPos region :
         TileMapHelper::GetNeighbours(cell, currentPlayer, layer_players, mapSize)) {
        Put(layer_players, region, nullptr);
    }
}

// One frame of input, in a fixed order: the press first, then editing, then the gesture's
// movement, then the drags, and the release last.
void MapManager::Update() {
    if (Input::GetMouseButtonDown(Input::kPrimaryButton) &&
        !EventSystemEx::IsPointerOverInterface()) {
        const CellPos pressed = TileMapHelper::GetTilePositionByMouse(grid);
        if (TileMapHelper::checkBounds(pressed, mapSize)) {
            onBoardPress.Invoke();
            // Without a press record the drags have no tap to wait for and start at the first
            // change of cell.
            if (moveSelectionToPress && tapSlopPixels > 0.0f) {
                const Platform::Vec2 at = Input::mousePosition();
                press_ = ::ZoneControl::Model::PressGesture{
                    at.x, at.y,
                    ::ZoneControl::Model::TapSlop(tapSlopPixels, Platform::Screen::width(),
                                                  Platform::Screen::height())};
                pressCell_ = pressed;
            }
            // A press beside the selection brings the rectangle to the pointer at once. This
            // happens before the drags so that UpdateMove, in the same frame, finds it under the
            // pointer and can grab it. A press on the selection, or near enough to grab it, leaves
            // it where it is.
            if (moveSelectionToPress && moveSelection && !moveSelectionByTile && !moveByMask &&
                !movebleSelection && !Holds(layer_selections, pressed) &&
                !(selectionGrabPixels > 0.0f && NearSelection())) {
                MoveSelectionOnto(pressed);
            }
        }
    }
    if (canEdit) {
        EditMode();
    }
    if (canKill && Input::GetMouseButton(Input::kPrimaryButton)) {
        Kill();
    }
    // Fed before the drags, so the movement that turns the press into a drag already moves cells
    // in this frame.
    if (press_ && Input::GetMouseButton(Input::kPrimaryButton)) {
        const Platform::Vec2 at = Input::mousePosition();
        press_->Move(at.x, at.y);
    }
    // The drags below move no camera, so the pointer's cell is found once for all of them.
    const CellPos pointer = TileMapHelper::GetTilePositionByMouse(grid);
    framePointer_ = pointer;
    if (isMove) {
        // NOTE: a drag in progress keeps the tile it grabbed. Taking the tile under the
        // pointer on every tick would, once the pointer runs ahead onto a free cell, move
        // "nothing" and wipe the dragged territory.
        if (!movebleTiles || movebleTiles->empty()) {
            previousMoveType =
                moveByPlayer ? currentPlayer : TileMapHelper::TileAt(layer_players, pointer);
        }
        // The layer serves as its own obstacle map, so a dragged territory stops at other
        // territories.
        UpdateMove(previousMoveType, layer_players, layer_players, startMovePosition, movebleTiles);
    }
    // Selection and mask are dragged by two independent calls with the same pointer cell; with
    // equal shapes they accept and refuse the same steps.
    if (moveSelection) {
        UpdateMove(tile_Selection, layer_selections, layer_selections, startMovePositionSelection,
                   movebleSelection);
        UpdateMove(tile_Diagonals, layer_mask, layer_mask, startMovePositionDiagonals,
                   movebleDiagonals);
    }
    // Moves the selection's tiles while the mask layer decides what blocks them.
    if (moveByMask) {
        UpdateMove(tile_Selection, layer_selections, layer_mask, startMovePositionSelection,
                   movebleSelection);
    }
    // The cell is valid for this frame only.
    framePointer_.reset();
    // The record is dropped only after the drags; if it were gone earlier, a tap that wobbled over
    // a cell border would be taken as a step on release. The tap then centres the selection on the
    // cell first pressed, which changes nothing if the press already moved it there.
    if (press_ && !Input::GetMouseButton(Input::kPrimaryButton)) {
        if (!press_->dragging && moveSelection && !moveSelectionByTile) {
            MoveSelectionOnto(pressCell_);
        }
        press_.reset();
    }
}

const Board* MapManager::ModelBoard() const {
    return SyncedBoard();
}

// The number is the tile's slot in view_, valid until SlotFor gives the slot away or a read-back
// reassigns it. Null is turned away first because unused slots hold null and would be found.
int MapManager::ModelPlayer(TileRef tile) const {
    if (!tile || !SyncedBoard()) {
        // SyncedBoard must run before the slots are searched, as it may reread the layer and
        // change them.
        return Board::kNone;
    }
    const auto& tiles = view_.tiles;
    const auto found = std::find(tiles.begin(), tiles.end(), tile);
    return found == tiles.end() ? Board::kNone : static_cast<int>(found - tiles.begin());
}

// The full rectangle the selection forms, or none if it is empty or has gaps: (1,0), (2,0), (1,1)
// span a 2x2 box of four cells but are three. No check for repeats is needed, because a layer
// holds a cell once.
std::optional<Rect> MapManager::SelectionRect() const {
    const CellList cells = GetSelection();
    if (cells.empty()) {
        return std::nullopt;
    }
    // Row order: the first cell is the lowest row's leftmost, the last the highest row's
    // rightmost; the cells fill the box between exactly when there are as many as it holds.
    int minX = cells.front().x;
    int maxX = minX;
    for (CellPos cell : cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
    }
    const Rect rect{minX, cells.front().y, maxX - minX + 1, cells.back().y - cells.front().y + 1};
    if (static_cast<long long>(rect.width) * rect.height != static_cast<long long>(cells.size())) {
        return std::nullopt;
    }
    return rect;
}

// Sends a write to whoever keeps the record of that layer. Writing the player layer directly
// instead would change its version and cost a full read-back at the next question.
void MapManager::Put(TileLayer* layer, CellPos cell, TileRef tile) {
    if (!layer) {
        return;
    }
    // If one layer serves as both the selection and the player layer, the ownership model takes
    // the write.
    if ((layer == layer_selections || layer == layer_mask) && layer != layer_players) {
        (layer == layer_selections ? selectionCells_ : maskCells_).Set(layer, cell, tile);
        return;
    }
    Board* board =
        layer == layer_players && cell.z == 0 && TileMapHelper::checkBounds(cell, mapSize)
            ? SyncedBoard()
            : nullptr;
    // Other layers, cells off the board and boards the model cannot hold are written as they are.
    if (!board) {
        layer->SetTile(cell, tile);
        return;
    }
    const int player = tile ? SlotFor(tile) : Board::kNone;
    if (tile && player == Board::kNone) {
        // A territory more than the board holds: the layer answers alone from now on.
        layer->SetTile(cell, tile);
        return;
    }
    board->SetOwner(Cell{cell.x, cell.y}, player);
    DrawBoard(Rect{cell.x, cell.y, 1, 1});
}

// The model if it mirrors the player layer, else null. Though const, it may reread the layer,
// which replaces the contents behind a pointer handed out earlier. A layer found not to fit is
// remembered as such and is not scanned again until the layer, its version or the size changes.
Board* MapManager::SyncedBoard() const {
    const std::uint64_t version = layer_players ? layer_players->version() : 0;
    if (view_.layer != layer_players || view_.version != version || view_.size != mapSize) {
        ReadBoard();
    }
    return view_.holds ? &view_.board : nullptr;
}

// Rebuilds the model in two passes over the layer: the first settles which tile has which slot,
// the second collects the cells as row bits.
void MapManager::ReadBoard() const {
    BoardView& view = view_;
    view.layer = layer_players;
    view.version = layer_players ? layer_players->version() : 0;
    view.size = mapSize;
    view.holds = FitsBoard(mapSize);
    view.board = Board(mapSize.x, mapSize.y);
    if (!view.holds || !layer_players) {
        return;
    }
    // Board rows per slot; a tile keeps the slot it had while it still owns a cell, so player
    // numbers stay put across read-backs.
    std::array<std::array<Board::Row, Board::kMaxSide>, Board::kMaxPlayers> rows{};
    std::array<TileRef, Board::kMaxPlayers> kept{};
    std::vector<TileRef> added;
    layer_players->ForEachTile([&](CellPos cell, TileRef tile) {
        if (!view.holds || cell.z != 0 || !TileMapHelper::checkBounds(cell, mapSize)) {
            return;
        }
        auto slot = std::find(view.tiles.begin(), view.tiles.end(), tile);
        if (slot != view.tiles.end()) {
            kept[static_cast<std::size_t>(slot - view.tiles.begin())] = tile;
        } else if (std::find(added.begin(), added.end(), tile) == added.end()) {
            added.push_back(tile);
        }
    });
    // New tiles take the slots left empty, lowest first. If slots 0, 1, 2 were A, B, C and the
    // layer now shows B and D, B stays player 1 and D becomes player 0.
    auto next = added.begin();
    for (TileRef& slot : kept) {
        if (!slot && next != added.end()) {
            slot = *next++;
        }
    }
    // More tiles than slots: the model is given up and the layer answers alone.
    if (next != added.end()) {
        view.holds = false;
        return;
    }
    view.tiles = kept;
    layer_players->ForEachTile([&](CellPos cell, TileRef tile) {
        if (cell.z != 0 || !TileMapHelper::checkBounds(cell, mapSize)) {
            return;
        }
        // The first pass gave each tile seen here a slot, so the search cannot run off the end.
        const auto slot =
            std::find(view.tiles.begin(), view.tiles.end(), tile) - view.tiles.begin();
        rows[static_cast<std::size_t>(slot)][static_cast<std::size_t>(cell.y)] |= Board::Row{1}
                                                                                  << cell.x;
    });
    for (int player = 0; player < Board::kMaxPlayers; ++player) {
        for (int y = 0; y < view.board.Height(); ++y) {
            view.board.AddToRow(
                player, y, rows[static_cast<std::size_t>(player)][static_cast<std::size_t>(y)]);
        }
    }
}

// Finds or assigns the player number of a tile; view_ must be current, so callers go through
// SyncedBoard first. A newcomer takes the first slot that is unused or whose player has no cells:
// with A on 0 cells and B on 5, C becomes player 0 and A loses its number. kNone means every slot
// still owns cells.
int MapManager::SlotFor(TileRef tile) {
    auto& tiles = view_.tiles;
    if (const auto found = std::find(tiles.begin(), tiles.end(), tile); found != tiles.end()) {
        return static_cast<int>(found - tiles.begin());
    }
    for (int player = 0; player < Board::kMaxPlayers; ++player) {
        TileRef& slot = tiles[static_cast<std::size_t>(player)];
        if (!slot || view_.board.Count(player) == 0) {
            slot = tile;
            return player;
        }
    }
    return Board::kNone;
}

// Copies the model's owners within `rect` to the player layer, clipped to the board. It needs a
// player layer and the current slots in view_.
void MapManager::DrawBoard(const Rect& rect) {
    const Board& board = view_.board;
    const int x0 = std::max(rect.x, 0);
    const int x1 = std::min(rect.x + rect.width, board.Width());
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, board.Height()); ++y) {
        // The row's owners once, so each cell is a bit test; each run of one owner is
        // written as one change.
        std::array<Board::Row, Board::kMaxPlayers> rows{};
        for (int player = 0; player < Board::kMaxPlayers; ++player) {
            rows[static_cast<std::size_t>(player)] = board.PlayerRow(player, y);
        }
        const auto tileAt = [&](int x) {
            const Board::Row bit = Board::Row{1} << x;
            for (int player = 0; player < Board::kMaxPlayers; ++player) {
                if (rows[static_cast<std::size_t>(player)] & bit) {
                    return view_.tiles[static_cast<std::size_t>(player)];
                }
            }
            return TileRef{nullptr};
        };
        // Ends are exclusive. Owners A, A, none, B at x 0 to 3 become three fills, 0 to 2, 2 to 3
        // and 3 to 4, the middle one with a null tile that empties the cell.
        for (int x = x0; x < x1;) {
            const TileRef tile = tileAt(x);
            int end = x + 1;
            while (end < x1 && tileAt(end) == tile) {
                ++end;
            }
            layer_players->FillArea({{x, y, 0}, {end, y + 1, 1}}, tile);
            x = end;
        }
    }
    // Marks the drawing as the model's own; otherwise the next SyncedBoard would take it for a
    // foreign change and reread the layer.
    view_.version = layer_players->version();
}

// Points the clone at its own grid and layers and drops a press under way. Where a layer's pointer
// changes, SyncedBoard and LayerCells::Knows no longer match it with what they recorded, so the
// next question reads the clone's layer afresh.
void MapManager::OnCloned(const Platform::CloneMap& map) {
    grid = map.Remap(grid);
    press_.reset();
    for (TileLayer** layer : {&layer_map, &layer_players, &layer_markers, &layer_mask,
                              &layer_selections, &layer_debug}) {
        *layer = map.Remap(*layer);
    }
}

}  // namespace Orvel::MultiMap
