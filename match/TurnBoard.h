#pragma once

#include <array>
#include <memory>
#include <vector>

#include "match/PlayerInfo.h"
#include "match/PlayerTemplate.h"
#include "model/Board.h"
#include "platform/Math.h"

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {

// The board side of a turn, over the board component: where the roll's rectangle lies at a
// player's corner, whether the player owns cells, the corner placement, the legality of a
// human's rectangle, the fill and the scores it changes. Ownership is asked of the board's
// model Board, so no question scans a tile layer while the board holds one. Keeps which slots
// may have markers on the board.
class TurnBoard {
public:
    using Players = std::vector<std::unique_ptr<PlayerInfo>>;
    using CellList = std::vector<Platform::CellPos>;

    // The look a slot wears; null without a template.
    static const PlayerTemplate* LookOf(const PlayerInfo* player);

    // A new match: no slot has markers on the board.
    void Reset() { markersShown_.fill(false); }
    // The slot's spawn marker on its corner.
    void ShowSpawn(MultiMap::MapManager& map, int slot, const PlayerInfo& player);
    // The slot's growth markers around its cells; with `cornerTouch` on the cells that touch
    // them by a corner too.
    void ShowGrowth(MultiMap::MapManager& map, int slot, const PlayerInfo& player,
                    bool cornerTouch);

    // Whether the player owns a board cell.
    static bool OwnsCells(const MultiMap::MapManager& map, const PlayerInfo& player);
    // No board cell is free: whatever a roll brings, it gains no free cell, so its dice need
    // not spin. False for a board the model cannot hold, whose turns keep their pace.
    static bool NoFreeCell(const MultiMap::MapManager& map);
    // The roll's rectangle at the player's corner: laid as the selection for a human to move;
    // for a bot only listed, as a bot's placement is filled before it could be seen.
    static CellList LayRoll(MultiMap::MapManager& map, const PlayerInfo& player,
                            Platform::IntPair dices);

    // A player who owns no cell places only over its corner: a bot always; a human on the
    // first placement, or again (marked anew) when the rules allow what lies under the
    // rectangle at the corner.
    bool PrepareCorner(MultiMap::MapManager& map, const Players& players, int slot,
                       const CellList& selection, bool checkOther);
    // Whether the selection covers the slot's marker and no cell the rules forbid.
    static bool SelectionLegal(const MultiMap::MapManager& map, const Players& players, int slot,
                               bool checkOther, bool checkTheir);
    // The selection covers no cell of another playing slot.
    static bool FreeOfOthers(const MultiMap::MapManager& map, const Players& players, int slot);
    // The selection covers none of the slot's own cells.
    static bool FreeOfOwn(const MultiMap::MapManager& map, const PlayerInfo* player);

    // A bot's placement: its cells, or the rectangle they fill.
    struct Placement {
        const CellList* cells = nullptr;
        const ::ZoneControl::Model::Rect* rect = nullptr;
    };
    // Fills the selection for the slot, or the placement when given (a bot's), clears its
    // markers and sets the scores the fill changed.
    void Fill(MultiMap::MapManager& map, const Players& players, int slot,
              const Placement& placement, bool clearOther, bool replaceOther);

private:
    // Whether a slot's markers (spawn or growth) may be on the board.
    // Kept: clearing markers on every fill scans the board each bot turn, ~5% of a bot match.
    std::array<bool, 4> markersShown_{};
};

}  // namespace Orvel::Game::ZoneControl
