#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/MapManager.h"
#include "model/BotChooser.h"
#include "model/BotLevel.h"
#include "model/BotSearch.h"
#include "model/RandomSource.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace Orvel::MultiMap {

// The placement search for a rolled rectangle: every translation of it that covers a free cell
// next to the player's territory, duplicates dropped, filtered by the match's rules, in a
// fixed order (growth cells in GetAllEmpty order, then the rectangle's cells in laying order),
// and one of them drawn uniformly from Platform::Random. The search is the model's BotSearch,
// on the board's own Board for the turn's call and on a board read from the layer otherwise.
// Keeps nothing between turns but the search's buffers.
class BotMindManager : public Platform::Component {
public:
    using CellPos = Platform::CellPos;
    using IntPair = Platform::IntPair;
    using TileRef = Platform::TileRef;
    using TileLayer = Platform::TileLayer;
    using CellList = std::vector<CellPos>;
    // A candidate: the rectangle's cells, in laying order, moved by one offset.
    using Combination = CellList;
    using Combinations = std::vector<Combination>;

    struct SearchData {
        TileRef tileBase = nullptr;
        const TileLayer* tilemap = nullptr;
        IntPair mapSize;
        CellList selection;
        CellList their;
        CellList other;

        SearchData() = default;
        SearchData(TileRef tileBase, const TileLayer* tilemap, IntPair mapSize, CellList selection,
                   CellList their, CellList other)
            : tileBase(tileBase),
              tilemap(tilemap),
              mapSize(mapSize),
              selection(std::move(selection)),
              their(std::move(their)),
              other(std::move(other)) {}
    };

    struct IntersectionRules {
        bool checkTheir = false;   // a placement may not cover the player's own cells
        bool checkOther = false;   // a placement may not cover other players' cells
        bool cornerTouch = false;  // a placement may also join the territory by a corner
        // What a placement does to other players' cells: the stronger levels count their
        // gain by it.
        ZoneControl::Model::FillMode fill = ZoneControl::Model::FillMode::KeepOther;
    };

    MapManager* mapManager = nullptr;
    int currentID = 0;
    IntersectionRules debugRules;
    SearchData debugSearchData;
    Combinations debugResult;

    // False when no legal placement exists. Otherwise draws one placement uniformly (the draw
    // is made whether or not `place` is set) and, with `place`, draws it as the board's
    // selection. With `place` false no layer changes.
    bool CheckAndPlace(TileRef tileBase, const TileLayer* tilemap, IntPair mapSize,
                       const CellList& selection, const IntersectionRules& rules, bool place);
    // The placement CheckAndPlace draws (the same draw), as the rectangle's cells moved
    // there; none when no legal placement exists. No layer changes.
    // `level` chooses among the placements on the turn's case (the board's own layer, one z);
    // any other search is Easy's.
    std::optional<Combination> ChoosePlace(
        TileRef tileBase, const TileLayer* tilemap, IntPair mapSize, const CellList& selection,
        const IntersectionRules& rules,
        ZoneControl::Model::BotLevel level = ZoneControl::Model::BotLevel::Easy,
        const ZoneControl::Model::BotTable* seats = nullptr);
    // The turn's case of ChoosePlace on the board's own Board (which must hold: ModelBoard),
    // for the rectangle MapManager::AddSelection lays from `corner`: the same draw, and the
    // placement as the rectangle its cells fill.
    // Easy makes exactly ChoosePlace's draw; Normal and Hard one draw among their best (see
    // Model::BotChooser).
    // `seats` tells the stronger levels how many play and who is out (its fill is taken from
    // `rules`); without it the players are those up to the last owning cells, all in.
    std::optional<ZoneControl::Model::Rect> ChooseRect(
        TileRef tileBase, CellPos corner, IntPair direction, IntPair size,
        const IntersectionRules& rules,
        ZoneControl::Model::BotLevel level = ZoneControl::Model::BotLevel::Easy,
        const ZoneControl::Model::BotTable* seats = nullptr);

    // Every legal placement in generation order. A territory with no growth cell logs
    // "markerPlaces.Count = 0" and yields none.
    static Combinations FindPlaceCombination(const SearchData& searchData,
                                             const IntersectionRules& rules);
    static CellList GetMarkerPlaces(const SearchData& searchData);
    static Combinations ApplyRules(const Combinations& combinations, const SearchData& searchData,
                                   const IntersectionRules& rules);
    static bool ChechBoundsSelection(const CellList& list, IntPair mapSize);
    static bool ContainsCombination(const Combinations& combinations,
                                    const Combination& combination);
    // Every cell of `a` is in `b`: set equality for candidates of one rectangle.
    static bool EqualsCombination(const Combination& a, const Combination& b);

    // Redraws the board's selection (and its mask copy) on the combination's cells, without
    // the board's drag callback.
    void MoveSelection(const Combination& combination);

    // Debug controls: show the candidates of `debugSearchData` one by one on the board.
    void DebugFindSelection();
    void DebugFind();
    void Next();
    void Previous();
    void MoveDebug();
    void MoveSelection();

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // The turn's search and draw on `board` at the level.
    std::optional<ZoneControl::Model::Cell> Choose(
        const ZoneControl::Model::Board& board, int player, const ZoneControl::Model::Cells& cells,
        const IntersectionRules& rules, ZoneControl::Model::BotLevel level,
        const ZoneControl::Model::BotTable* seats, ZoneControl::Model::RandomSource& random);
    bool NoGrowth(ZoneControl::Model::BotLevel level) const;
    // Candidate `currentID` of `debugResult`, or null (with a warning) when there is none.
    const Combination* DebugCurrent(const char* operation) const;

    // Buffers of the turn's search, kept between turns.
    ZoneControl::Model::BotSearch search_;
    ZoneControl::Model::BotChooser chooser_;
    ZoneControl::Model::Cells cells_;
};

}  // namespace Orvel::MultiMap
