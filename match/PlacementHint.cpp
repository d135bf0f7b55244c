/*
 * Works out which board cells a human's roll could cover and keeps them drawn on a layer of their
 * own while that human places. Start subscribes to the player manager's phase hook and runs
 * Refresh once; after that each phase change runs Refresh again. Refresh either passes the cells
 * from Coverable to Show or wipes them through Clear, and it remembers the phase it saw so the
 * next call can recognise a skipped roll. What is drawn is mirrored in `shown_`, which decides
 * whether the layer needs touching.
 */
#include "match/PlacementHint.h"

#include "board/MapManager.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/TurnBoard.h"
#include "model/MatchRules.h"
#include "model/PlacementHint.h"
#include "platform/CloneMap.h"
#include "platform/Scene.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"

namespace Orvel::Game::ZoneControl {

namespace {

namespace Model = ::ZoneControl::Model;
using Phase = PlayerManager::TurnPhase;

const PlayerInfo* HumanAtTurn(const PlayerManager& players) {
    const int id = players.currentID;
    // The negative test has to come before the cast: -1, the value before any turn, would
    // otherwise turn into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= players.playerInfos.size()) {
        return nullptr;
    }
    const PlayerInfo* player = players.playerInfos[static_cast<std::size_t>(id)].get();
    return player && player->type == PlayerInfo::Type::Player ? player : nullptr;
}

}  // namespace

void PlacementHint::Refresh() {
    if (!playerManager) {
        return;
    }
    const Phase phase = playerManager->turnPhase();
    const Phase previous = static_cast<Phase>(lastPhase_);
    // Stored before any early return and whatever the setting says, so the next call compares
    // against the phase that really came before it. A second call within BetweenTurns then no
    // longer sees Rolling as the previous phase and notes no second skip.
    lastPhase_ = static_cast<std::int32_t>(phase);
    const bool wanted = HumanAtTurn(*playerManager) && playerManager->configPlacementHint();
    if (wanted && phase == Phase::Placing) {
        const Model::Cells cells = Coverable();
        if (cells.empty()) {
            // The roll fits nowhere: the turn waits a moment for the line to say so, then skips.
            const std::optional<Model::Rect> rect = map ? map->SelectionRect() : std::nullopt;
            noPlace_ = NoPlace{playerManager->currentID, rect ? rect->width : 0,
                               rect ? rect->height : 0, Platform::Time::unscaledTime()};
        }
        const Model::Board* board = map ? map->ModelBoard() : nullptr;
        Show(board ? Model::SplitByGain(*board, cells) : Model::HintCells{cells, {}});
        return;
    }
    Clear();
    // A human's roll goes straight from rolling to between turns only when it is skipped: no
    // place for it. The rectangle still lies at the corner until the next turn begins.
    if (wanted && previous == Phase::Rolling && phase == Phase::BetweenTurns) {
        const std::optional<Model::Rect> rect = map ? map->SelectionRect() : std::nullopt;
        noPlace_ = NoPlace{playerManager->currentID, rect ? rect->width : 0,
                           rect ? rect->height : 0, Platform::Time::unscaledTime()};
    }
}

Model::Cells PlacementHint::Coverable() const {
    const PlayerInfo* player = HumanAtTurn(*playerManager);
    const PlayerTemplate* look = TurnBoard::LookOf(player);
    const std::optional<Model::Rect> rect = map ? map->SelectionRect() : std::nullopt;
    if (!look || !rect) {
        return {};
    }
    // `map` needs no test here, since a rectangle can only have come from it.
    const Model::Board* board = map->ModelBoard();
    const int owner = board ? map->ModelPlayer(look->tile) : Model::Board::kNone;
    // Without a board the owner is kNone, so the left test ends the condition before `board` is
    // dereferenced.
    if (owner == Model::Board::kNone || board->Count(owner) == 0) {
        // Owning nothing, a player places only over the corner, where the rectangle lies.
        Model::Cells cells;
        // Row by row, as Fill expects: a 3 by 2 rectangle at (0, 0) gives (0,0), (1,0), (2,0),
        // then (0,1), (1,1), (2,1).
        for (int y = rect->y; y < rect->y + rect->height; ++y) {
            for (int x = rect->x; x < rect->x + rect->width; ++x) {
                cells.push_back({x, y});
            }
        }
        return cells;
    }
    return Model::CoverableCells(*board, owner, rect->width, rect->height,
                                 Model::PlacementOf(playerManager->currentConfig.Rules()));
}

void PlacementHint::Show(const Model::HintCells& cells) {
    if (cells == shown_) {
        return;
    }
    // Has to run before `shown_` is replaced, because Clear reads it to decide whether there is
    // anything to wipe.
    Clear();
    shown_ = cells;
    if (!layer) {
        return;
    }
    Fill(cells.gain, shade);
    Fill(cells.reach, reach);
}

void PlacementHint::Fill(const Model::Cells& cells, Platform::TileRef tile) {
    if (!tile) {
        return;
    }
    // A run of neighbours in a row is one change of the layer, so the cached board redraws
    // only the rows the shade spans.
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i + 1;
        while (end < cells.size() && cells[end].y == cells[i].y &&
               cells[end].x == cells[end - 1].x + 1) {
            ++end;
        }
        // The far corner is exclusive. Cells (2,5), (3,5), (4,5), (7,5) give one area from (2,5)
        // to (5,6) and a second from (7,5) to (8,6).
        layer->FillArea({{cells[i].x, cells[i].y, 0}, {cells[end - 1].x + 1, cells[i].y + 1, 0}},
                        tile);
        i = end;
    }
}

void PlacementHint::Clear() {
    if (shown_.gain.empty() && shown_.reach.empty()) {
        return;
    }
    shown_ = {};
    if (layer) {
        layer->ClearAllTiles();
    }
}

void PlacementHint::Listen() {
    if (!playerManager && scene()) {
        playerManager = scene()->FindFirst<PlayerManager>(Platform::FindInactive::Include);
    }
    // The flag keeps a repeated call from adding a second subscription, which would run Refresh
    // twice for each phase change.
    if (playerManager && !listening_) {
        listening_ = true;
        phaseChanged_.Add(playerManager, playerManager->onTurnPhaseChanged, [this] { Refresh(); });
    }
}

void PlacementHint::Start() {
    Listen();
    Refresh();
}

void PlacementHint::OnDestroy() {
    phaseChanged_.Remove();
    listening_ = false;
}

void PlacementHint::OnCloned(const Platform::CloneMap& clones) {
    playerManager = clones.Remap(playerManager);
    map = clones.Remap(map);
    layer = clones.Remap(layer);
    shown_ = {};
    noPlace_.reset();
    lastPhase_ = 0;
    // The clone has not subscribed yet; a flag copied as true would make its Listen skip the hook.
    listening_ = false;
}

}  // namespace Orvel::Game::ZoneControl
