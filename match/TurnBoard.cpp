#include "match/TurnBoard.h"

#include <algorithm>

#include "board/MapManager.h"
#include "match/PlayerTemplateScriptable.h"
#include "platform/TileLayer.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::CellPos;
using Platform::TileRef;
using Type = PlayerInfo::Type;
using ::ZoneControl::Model::Board;

// True when some board cell of `layer` holds `tile`. `likely` (a player's own corner) is
// looked at first, which saves the scan on almost every turn.
bool AnyCellHolds(const Platform::TileLayer* layer, TileRef tile, Platform::IntPair mapSize,
                  CellPos likely) {
    if (!layer || !tile) {
        return false;
    }
    if (layer->GetTile(likely) == tile) {
        return true;
    }
    for (int y = 0; y < mapSize.y; ++y) {
        for (int x = 0; x < mapSize.x; ++x) {
            if (layer->GetTile(CellPos{x, y, 0}) == tile) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

const PlayerTemplate* TurnBoard::LookOf(const PlayerInfo* player) {
    return player && player->playerTemplate ? &player->playerTemplate->data : nullptr;
}

void TurnBoard::ShowSpawn(MultiMap::MapManager& map, int slot, const PlayerInfo& player) {
    const PlayerTemplate* look = LookOf(&player);
    if (look && map.layer_markers) {
        map.layer_markers->SetTile(player.spawnPoint.Position(), look->marker);
        markersShown_[static_cast<std::size_t>(slot)] = true;
    }
}

void TurnBoard::ShowGrowth(MultiMap::MapManager& map, int slot, const PlayerInfo& player,
                           bool cornerTouch) {
    const PlayerTemplate* look = LookOf(&player);
    map.AddMarkers(look->tile, look->marker, cornerTouch);
    markersShown_[static_cast<std::size_t>(slot)] = true;
}

bool TurnBoard::OwnsCells(const MultiMap::MapManager& map, const PlayerInfo& player) {
    const PlayerTemplate* look = LookOf(&player);
    if (!look || !look->tile) {
        return false;
    }
    if (const Board* board = map.ModelBoard()) {
        const int owner = map.ModelPlayer(look->tile);
        const auto rows = board->PlayerRows(owner);
        return std::any_of(rows.begin(), rows.end(), [](Board::Row row) { return row != 0; });
    }
    return AnyCellHolds(map.layer_players, look->tile, map.mapSize, player.spawnPoint.Position());
}

bool TurnBoard::NoFreeCell(const MultiMap::MapManager& map) {
    const Board* board = map.ModelBoard();
    return board && board->Full();
}

TurnBoard::CellList TurnBoard::LayRoll(MultiMap::MapManager& map, const PlayerInfo& player,
                                       Platform::IntPair dices) {
    const PlayerSpawnPoint& spawn = player.spawnPoint;
    if (player.type == Type::Bot) {
        return MultiMap::MapManager::SelectionCells(spawn.Position(), spawn.Direction(), dices);
    }
    return map.AddSelection(spawn.Position(), spawn.Direction(), dices);
}

bool TurnBoard::PrepareCorner(MultiMap::MapManager& map, const Players& players, int slot,
                              const CellList& selection, bool checkOther) {
    const PlayerInfo& player = *players[static_cast<std::size_t>(slot)];
    if (player.type == Type::Bot) {
        return true;  // a bot fills the rectangle as laid at its corner, whatever lies there
    }
    const PlayerTemplate* look = LookOf(&player);
    const CellPos corner = player.spawnPoint.Position();
    if (map.layer_markers && map.layer_markers->GetTile(corner) == look->marker) {
        return true;  // the first placement: the spawn marker is still there
    }
    // Every cell has been lost to other players. The rectangle laid at the corner is the only
    // on-board place covering the corner, so it is the one place the player may start again,
    // if the rules allow what lies under it.
    if (selection.empty() || (checkOther && !FreeOfOthers(map, players, slot))) {
        return false;
    }
    if (map.layer_markers) {
        map.layer_markers->SetTile(corner, look->marker);
        markersShown_[static_cast<std::size_t>(slot)] = true;
    }
    return true;
}

bool TurnBoard::SelectionLegal(const MultiMap::MapManager& map, const Players& players, int slot,
                               bool checkOther, bool checkTheir) {
    const PlayerInfo* player = players[static_cast<std::size_t>(slot)].get();
    bool legal = map.CheckSelectionContains(LookOf(player)->marker, map.layer_markers);
    if (legal && checkOther && !FreeOfOthers(map, players, slot)) {
        legal = false;
    }
    if (legal && checkTheir && !FreeOfOwn(map, player)) {
        legal = false;
    }
    return legal;
}

bool TurnBoard::FreeOfOthers(const MultiMap::MapManager& map, const Players& players, int slot) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerInfo* other = players[i].get();
        if (static_cast<int>(i) == slot || other->type == Type::None) {
            continue;
        }
        const PlayerTemplate* look = LookOf(other);
        if (look && map.CheckSelectionContains(look->tile, map.layer_players)) {
            return false;
        }
    }
    return true;
}

bool TurnBoard::FreeOfOwn(const MultiMap::MapManager& map, const PlayerInfo* player) {
    const PlayerTemplate* look = LookOf(player);
    return !look || !map.CheckSelectionContains(look->tile, map.layer_players);
}

void TurnBoard::Fill(MultiMap::MapManager& map, const Players& players, int slot,
                     const Placement& placement, bool clearOther, bool replaceOther) {
    PlayerInfo& player = *players[static_cast<std::size_t>(slot)];
    const PlayerTemplate* look = LookOf(&player);
    if (placement.rect) {
        map.FillPlayerRect(look->tile, *placement.rect, clearOther, replaceOther);
    } else if (placement.cells) {
        map.FillPlayerCells(look->tile, *placement.cells, clearOther, replaceOther);
    } else {
        map.FillPlayerSelection(look->tile, clearOther, replaceOther);
    }
    // Only a player with markers on the board has any to clear: a bot after its first fill
    // has none, and the scan would be wasted.
    bool& shown = markersShown_[static_cast<std::size_t>(slot)];
    if (shown) {
        map.ClearMarkers(look->marker);
        shown = false;
    }
    player.Score(map.GetCountByBase(look->tile, map.layer_players));
    if (!clearOther && !replaceOther) {
        return;
    }
    // Cells cleared or taken from other players change their scores too; only changed ones
    // are set, so the panels hear of real changes.
    for (std::size_t i = 0; i < players.size(); ++i) {
        PlayerInfo& other = *players[i];
        const PlayerTemplate* otherLook = LookOf(&other);
        if (static_cast<int>(i) == slot || other.type == Type::None || !otherLook) {
            continue;
        }
        const int count = map.GetCountByBase(otherLook->tile, map.layer_players);
        if (count != other.Score()) {
            other.Score(count);
        }
    }
}

}  // namespace Orvel::Game::ZoneControl
