#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/LayerCells.h"
#include "board/TileMapHelper.h"
#include "model/Board.h"
#include "model/PressGesture.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Grid.h"
#include "platform/Math.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace Orvel::MultiMap {

// The board: its tile layers and size, the background, the selection rectangle of the
// current roll and its drag with the pointer, placement into a player's territory, growth
// markers and territory counts. Players are told apart only by the identity of their tiles.
// Every list of cells returned is a new list in row order unless said otherwise. Queries,
// counts and placements see board cells only; AddSelection returns the cells it laid as they
// are, without a bounds test.
//
// Who owns which board cell is a model Board; the territory layer is drawn from it, one tile
// per board player. A territory layer changed from outside (scene set-up, editing by hand) is
// read back into the Board before the next question, so both always agree.
class MapManager : public Platform::Component {
public:
    using CellPos = Platform::CellPos;
    using IntPair = Platform::IntPair;
    using TileRef = Platform::TileRef;
    using TileLayer = Platform::TileLayer;
    using FindData = TileMapHelper::FindData;
    using CellList = std::vector<CellPos>;

    Platform::Grid* grid = nullptr;
    int currentMapSize = 0;
    int defaultMapSize = 2;
    IntPair mapSize{20, 20};
    std::vector<IntPair> mapSizes{{15, 15}, {20, 20}, {25, 25}, {30, 30}};
    // After every successful drag step of any dragged layer; twice per pointer step while the
    // selection and its mask copy are dragged together.
    Platform::EventHook<> onMoveSelection;

    TileLayer* layer_map = nullptr;
    TileLayer* layer_players = nullptr;
    TileLayer* layer_markers = nullptr;
    TileLayer* layer_mask = nullptr;
    TileLayer* layer_selections = nullptr;
    TileLayer* layer_debug = nullptr;

    TileRef tile_Selection = nullptr;
    TileRef tile_Diagonals = nullptr;
    TileRef tile_Map = nullptr;
    TileRef tile_Back = nullptr;
    TileRef tile_White = nullptr;
    TileRef currentPlayer = nullptr;
    TileRef previousMoveType = nullptr;
    TileRef debug_1 = nullptr;

    bool canEdit = false;
    bool canKill = false;
    bool moveByPlayer = false;
    bool moveByMask = false;

    CellPos debugSelection_coord;
    IntPair debugSelection_direction;
    IntPair debugSelection_size;

    bool isMove = true;
    bool moveSelection = true;
    bool moveSelectionByTile = true;

    CellPos startMovePosition;
    CellPos startMovePositionSelection;
    CellPos startMovePositionDiagonals;
    CellPos currentMovePosition;
    CellPos moveDelta;

    // Beside the described drag, both off by default. With `moveSelectionToPress` (and
    // `moveSelection` on, `moveSelectionByTile` off) a press on a board cell away from the
    // selection first moves the whole selection onto that cell, kept on the board, and the drag
    // goes on from there. With `selectionGrabPixels` above 0 a press that misses the selection
    // by less than that many window pixels, or one cell, whichever is larger, grabs it as a
    // press on it would (a 1 x 1 rectangle on a big board is a small target).
    bool moveSelectionToPress = false;
    float selectionGrabPixels = 0.0f;
    // With `moveSelectionToPress`: above 0, a press near or on the selection drags it only once
    // the pointer has moved more than these pixels of the reference layout (scaled with the
    // screen); released before, it is a tap and moves the selection onto the pressed cell.
    float tapSlopPixels = 0.0f;
    // A primary press on a board cell away from the interface, before any drag it starts.
    Platform::EventHook<> onBoardPress;
    // Whether the selection shows its legality by outline as well as by tint (a solid outline
    // when legal, a dashed one with a cross when not), and a gain caption ("+12") over it.
    bool markSelection = true;

    // Cells being dragged on the territory, selection and mask layers; none between drags.
    std::optional<CellList> movebleTiles;
    std::optional<CellList> movebleSelection;
    std::optional<CellList> movebleDiagonals;

    // The stored size index. NOTE: a stored index outside `mapSizes` reads as
    // `defaultMapSize`, with one warning; the stored value is left as it is.
    int savedMapSize() const;
    void savedMapSize(int value);

    // Size and background.
    // NOTE: an index outside `mapSizes` changes nothing and stores nothing, with one warning.
    void SetMapSize(int id);
    void Init();
    void InitMap(TileRef tileBase);
    void InitMap(TileRef tileBase, IntPair size);
    void ClearAll();

    // Selection.
    CellList AddSelection(CellPos coord, IntPair direction, IntPair size);
    // The cells AddSelection would lay, in the same order, laying none.
    static CellList SelectionCells(CellPos coord, IntPair direction, IntPair size);
    // Also ends a selection drag in progress; ClearAll ends a territory drag as well.
    void ClearSelection();
    // The selection is never rotated; kept for the scene's wiring.
    void RorateSelection() {}
    void DebugAddSelection();
    CellList GetSelection() const;
    void SetSelectionColor(Platform::Color color);
    void SetGreen() { SetSelectionColor(Platform::Color::Green()); }
    void SetRed() { SetSelectionColor(Platform::Color::Red()); }
    // The tint (green or red, as SetGreen and SetRed) and, with `markSelection`, the outline.
    void SetSelectionLegal(bool legal);
    // The cells FillPlayerSelection(tileBase, ..., replaceOther) would give the territory.
    int SelectionGain(TileRef tileBase, bool replaceOther) const;
    // "+gain" over the selection while `show` (and `markSelection`); nothing otherwise.
    void ShowSelectionGain(bool show, int gain);
    // The gain last shown by ShowSelectionGain, whether or not the caption is drawn; none
    // once hidden or once the selection is cleared.
    std::optional<int> ShownSelectionGain() const { return shownGain_; }

    // Queries.
    bool CheckSelectionContains(TileRef baseFind, const TileLayer* layerFind) const;
    bool CheckSelectionContainsMarkers(TileRef markerBase) const;
    bool CheckSelectionContainsTiles(TileRef tileBase) const;
    CellList GetTheir(TileRef tileBase) const;
    CellList GetOther(TileRef tileBase) const;
    int GetCountByBase(TileRef tileBase, const TileLayer* tilemap) const;
    int GetCountPlayerTileByBase(TileRef tileBase) const;

    // Placement and markers.
    void FillPlayerSelection(TileRef tileBase, bool clearOther, bool replaceOther);
    // As laying `cells` as the selection (see AddSelection) and FillPlayerSelection, but
    // without drawing the selection when the board can take the rectangle at once: a bot's
    // placement is never on show before it is filled.
    void FillPlayerCells(TileRef tileBase, const CellList& cells, bool clearOther,
                         bool replaceOther);
    // FillPlayerCells for the cells of `rect`.
    void FillPlayerRect(TileRef tileBase, const ZoneControl::Model::Rect& rect, bool clearOther,
                        bool replaceOther);
    void AddMarkers(TileRef tileBase, TileRef markerBase) {
        AddMarkers(tileBase, markerBase, false);
    }
    // With `cornerTouch` the free cells touching the territory by a corner are markers too.
    void AddMarkers(TileRef tileBase, TileRef markerBase, bool cornerTouch);
    void AddMarkersCurrent();
    void ClearMarkers(TileRef tileBase);
    void ClearMarkersAll();

    // Debug displays.
    FindData GetSelectionInfo() const;
    void Find(int id);
    void ShowDebug(const FindData& findData, int id);

    // One drag tick of `tilemap`: grabs on a press, moves the grabbed cells with the pointer,
    // lets go on release. A step that would put a cell off the board or onto a cell of
    // `tilemapMask` outside the dragged ones is refused and lost.
    void UpdateMove(TileRef tileBase, TileLayer* tilemap, const TileLayer* tilemapMask,
                    CellPos& start, std::optional<CellList>& moveble);
    // Editing aids: paint and erase territory, erase a connected region.
    void EditMode();
    void Kill();

    // The board cells' owners as a model board; null when the territory layer holds what a
    // board cannot (a side past Board::kMaxSide, more territories than Board::kMaxPlayers), and
    // the layer answers alone.
    const ZoneControl::Model::Board* ModelBoard() const;
    // The board player `tile` stands for; Board::kNone for a tile the board has no player for
    // (one that never owned a board cell, or none).
    int ModelPlayer(TileRef tile) const;
    // The selection's board cells as a rectangle; none without one or when they fill none.
    std::optional<ZoneControl::Model::Rect> SelectionRect() const;
    // Lays one selection cell and its mask cell, as a placement moved by the bot.
    void PutSelectionCell(CellPos cell);

protected:
    void Update() override;

private:
    // The selection's cell nearest to the press is within the grab distance.
    bool NearSelection() const;
    // Moves the selection and its mask so that the pressed cell lies in it, on the board.
    void MoveSelectionOnto(CellPos pressed);
    void OnCloned(const Platform::CloneMap& map) override;

    // Writes a cell of any layer; territory cells on the board go through the Board.
    void Put(TileLayer* layer, CellPos cell, TileRef tile);
    // The Board, first read back from the territory layer when something else changed the
    // layer (or the layer or size changed); null as for ModelBoard. Changes made through the
    // returned board must be drawn with DrawBoard.
    ZoneControl::Model::Board* SyncedBoard() const;
    void ReadBoard() const;
    // The player slot of `tile`, given a free one when it has none; kNone when all are taken.
    int SlotFor(TileRef tile);
    // Draws the Board's owners of `rect` into the territory layer.
    void DrawBoard(const ZoneControl::Model::Rect& rect);
    // Lays `rects` on the Board for the board player `player` (kNone clears unless `mode`
    // keeps other cells), drawing each, then clears the selection.
    void FillRects(ZoneControl::Model::Board& board, int player,
                   std::span<const ZoneControl::Model::Rect> rects,
                   ZoneControl::Model::FillMode mode);
    // The rectangle `cells` fill exactly, all on the board and each once; none otherwise.
    std::optional<ZoneControl::Model::Rect> BoardRect(const CellList& cells) const;
    // The pointer's board cell, looked up once per frame by Update for its drags.
    std::optional<CellPos> framePointer_;
    // The press in progress while it may still be a tap, and the cell it went down on.
    std::optional<::ZoneControl::Model::PressGesture> press_;
    CellPos pressCell_;

    struct BoardView {
        ZoneControl::Model::Board board;
        // The tile of each board player; null for a free slot.
        std::array<TileRef, ZoneControl::Model::Board::kMaxPlayers> tiles{};
        bool holds = false;
        // The layer, its version and the size the Board last agreed with.
        const TileLayer* layer = nullptr;
        std::uint64_t version = 0;
        IntPair size{-1, -1};
    };
    // Mutable because reading the layer back is part of answering a const question.
    mutable BoardView view_;
    std::optional<int> shownGain_;
    // What the selection and mask layers hold while only this component writes them.
    LayerCells selectionCells_;
    LayerCells maskCells_;
};

}  // namespace Orvel::MultiMap
