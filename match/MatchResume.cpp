/*
 * Turns the running match into a plain MatchState and rebuilds the scene from one. Capture reads
 * the turn cycle, the slots and the board, renumbers cell owners from the map's numbers to slots,
 * and gives a state only if Validate accepts it. Restore makes its checks before it touches the
 * scene, then drops what runs, rebuilds slots and board, loads the cycle from a snapshot, and
 * after that fills the panels. Both work directly on PlayerManager's members, so a change to its
 * fields or to how it starts a match has to be followed here.
 */
#include "match/MatchResume.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/MatchRecord.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "match/PlayerSlots.h"
#include "platform/Image.h"
#include "platform/LogQuote.h"
#include "platform/TileLayer.h"

namespace Orvel::Game::ZoneControl {
namespace {

namespace Model = ::ZoneControl::Model;
using Type = PlayerInfo::Type;
using Cycle = Model::TurnCycle;

// Stands for an unset lowestFree in the cycle's snapshot. The record writes it as -1, and Restore
// turns -1 back into it. Capture also uses it as the upper limit for the stored turn number.
constexpr int kNoLow = std::numeric_limits<int>::max();

// Corners are told apart by position, so the first one at the player's position wins. A player at
// none of them gives -1, which Capture stores as it is and leaves to Validate.
int CornerOf(const std::vector<PlayerSpawnPoint>& corners, const PlayerInfo& player) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].Position() == player.spawnPoint.Position()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const PlayerTemplateScriptable* FindTemplate(const PlayerTemplateScriptable::Catalogue& catalogue,
                                             const std::string& name) {
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&name](const PlayerTemplateScriptable* entry) {
                                        // An entry without a tile counts as not found, because
                                        // Restore paints the player's cells with that tile.
                                        return entry && entry->name == name && entry->data.tile;
                                    });
    return found == catalogue.end() ? nullptr : *found;
}

}  // namespace

std::optional<MatchResume::State> MatchResume::Capture(const PlayerManager& players) {
    const Cycle& cycle = players.turns_.cycle();
    const MultiMap::MapManager* map = players.map;
    const std::optional<Model::TurnPhase> phase = cycle.Phase();
    const int count = cycle.Seats();
    // The cycle's seats are used below as indexes into playerInfos, so a cycle with more seats
    // than there are slots is turned away before the loop.
    if (!map || !phase || *phase == Model::TurnPhase::Finished || cycle.Current() < 0 ||
        count > static_cast<int>(players.playerInfos.size())) {
        return std::nullopt;
    }
    const Model::Board* board = map->ModelBoard();
    if (!board) {
        return std::nullopt;
    }
    State state;
    state.board = Model::Board(map->mapSize.x, map->mapSize.y);
    // The map numbers its players by tile; the record numbers them by slot.
    std::vector<int> slotOf(Model::Board::kMaxPlayers, Model::Board::kNone);
    for (int slot = 0; slot < count; ++slot) {
        const PlayerInfo& player = *players.playerInfos[static_cast<std::size_t>(slot)];
        const PlayerTemplate* look = TurnBoard::LookOf(&player);
        if (!look) {
            return std::nullopt;
        }
        const int owner = map->ModelPlayer(look->tile);
        if (owner != Model::Board::kNone) {
            // For example, if slot 1's tile is the map's player 3, slotOf[3] becomes 1 and the
            // cells owned by 3 are recorded as owned by 1.
            slotOf[static_cast<std::size_t>(owner)] = slot;
        }
        Model::PlayerState entry;
        entry.templateName = player.playerTemplate->name;
        entry.bot = player.type == Type::Bot;
        entry.corner = CornerOf(players.playerSpawnPoints, player);
        entry.score = player.Score();
        entry.lives = player.Life();
        // botLevels may be shorter than the list of slots; a slot beyond its end keeps the default
        // level of PlayerState.
        if (static_cast<std::size_t>(slot) < players.botLevels.size()) {
            entry.level = players.botLevels[static_cast<std::size_t>(slot)];
        }
        state.players.push_back(std::move(entry));
    }
    // The new board takes its size from mapSize and the owners come from the model board, so the
    // copy stops at the smaller of the two in each direction.
    for (int y = 0; y < board->Height() && y < state.board.Height(); ++y) {
        for (int x = 0; x < board->Width() && x < state.board.Width(); ++x) {
            const int owner = board->Owner({x, y});
            if (owner != Model::Board::kNone) {
                const int slot = slotOf[static_cast<std::size_t>(owner)];
                // A cell whose owner belongs to none of the seated slots stays free in the record.
                if (slot != Model::Board::kNone) {
                    state.board.SetOwner({x, y}, slot);
                }
            }
        }
    }
    const Cycle::Snapshot snapshot = cycle.Save();
    state.currentPlayer = snapshot.current;
    // The phase was tested at the top and the cycle has not been changed since, so the snapshot's
    // optional holds a value.
    state.phase = *snapshot.phase;
    state.roll = snapshot.roll;
    state.rules = players.currentConfig.Rules();
    // A turn number too large for an int is stored as the largest int instead of wrapping round.
    state.turn =
        static_cast<int>(std::min<Cycle::Turn>(snapshot.turn, static_cast<Cycle::Turn>(kNoLow)));
    state.cycle.step = snapshot.step;
    state.cycle.followsHuman = snapshot.followsHuman;
    state.cycle.lowestFree = snapshot.lowestFree == kNoLow ? -1 : snapshot.lowestFree;
    state.cycle.turnsWithoutLow = snapshot.turnsWithoutLow;
    state.cycle.outOrder = snapshot.outOrder;
    state.cycle.skippedSince = snapshot.skippedSince;
    state.game = MatchRecord::ListsOf(map->mapSizes, players.playerTemplates);
    state.quick = players.fast();
    if (const MultiMap::ActionHistory* history = MultiMap::ActionHistory::instance()) {
        const auto& entries = history->entries();
        // Only the newest entries go into the record. With 5 entries more than kMaxHistory, the
        // loop starts at entry 5 and historySkipped grows by 5, so the entries keep their numbers
        // when they are logged again.
        const std::size_t kept = std::min(entries.size(), State::kMaxHistory);
        for (std::size_t i = entries.size() - kept; i < entries.size(); ++i) {
            state.history.push_back({entries[i].key, entries[i].values, entries[i].gain});
        }
        state.historySkipped = history->skipped() + static_cast<int>(entries.size() - kept);
    }
    if (!Model::Validate(state).empty()) {
        return std::nullopt;  // a scene set up by hand that a record cannot describe
    }
    return state;
}

// A new check belongs among the tests at the top, ahead of turns_.Drop(). From that call on the
// old match is gone, and no path returns a reason any more.
std::string MatchResume::Restore(PlayerManager& players, const State& state, bool keepHistory) {
    MultiMap::MapManager* map = players.map;
    if (!map || !map->layer_players) {
        return "the scene has no board";
    }
    if (const std::string problem = Model::Validate(state); !problem.empty()) {
        return problem;
    }
    if (state.phase == Model::TurnPhase::Finished) {
        return "the match has ended";
    }
    const int count = static_cast<int>(state.players.size());
    if (count > MatchSetup::kSlots) {
        return "the scene has " + std::to_string(MatchSetup::kSlots) + " player slots";
    }
    const auto size = std::find(map->mapSizes.begin(), map->mapSizes.end(),
                                Platform::IntPair{state.board.Width(), state.board.Height()});
    if (size == map->mapSizes.end()) {
        return "the board size is not one of the game's";
    }
    std::vector<const PlayerTemplateScriptable*> looks;
    for (const Model::PlayerState& player : state.players) {
        const PlayerTemplateScriptable* look =
            FindTemplate(players.playerTemplates, player.templateName);
        // A template used twice is refused like an unknown one: the map tells players apart by
        // tile, so two players with one look would share their cells.
        if (!look || std::find(looks.begin(), looks.end(), look) != looks.end()) {
            return "the template '" + Platform::LogQuote(player.templateName) +
                   "' is not one of the game's";
        }
        looks.push_back(look);
    }

    // Whatever ran stops without a trace: no turn, roll or selection of it goes on.
    players.turns_.Drop();
    if (DiceManager* dice = DiceManager::instance()) {
        dice->ResetDices();
    }
    // The index is the distance from the start of the list, so the third size gives 2. It is set
    // before ClearAll, so that the clearing already finds the state's size in place.
    map->currentMapSize = static_cast<int>(size - map->mapSizes.begin());
    map->ClearAll();
    if (!keepHistory) {
        // The match's own entries come back, numbered as they were; the newest is the status
        // line again.
        if (MultiMap::ActionHistory* history = MultiMap::ActionHistory::instance()) {
            history->ClearAfter(state.historySkipped);
            for (const Model::HistoryEntry& entry : state.history) {
                history->Log(entry.key, entry.values, false);
                history->SetNewestGain(entry.gain);
            }
        }
    }
    players.fast(state.quick);
    if (players.playerScorePanel) {
        players.playerScorePanel->DeInit();
    }
    if (players.finishPlayerScorePanel) {
        players.finishPlayerScorePanel->DeInit();
    }
    // The panels let go of the old slots before the next line replaces them, and are bound to the
    // new ones once the cycle is restored.
    players.UnbindPanels();
    players.playerInfos = PlayerSlots::Make(count, 0, false);
    players.turns_.NewMatch();
    // This comes before the slot loop, which picks each player's spawn point out of
    // playerSpawnPoints by the saved corner.
    players.InitSpawnPoints();
    players.currentConfig.SetRules(state.rules);
    players.botLevels.clear();
    std::vector<Model::SeatKind> kinds;
    const bool clearing = state.rules.clearOther || state.rules.replaceOther;
    for (int i = 0; i < count; ++i) {
        const Model::PlayerState& saved = state.players[static_cast<std::size_t>(i)];
        PlayerInfo& player = *players.playerInfos[static_cast<std::size_t>(i)];
        player.type = saved.bot ? Type::Bot : Type::Player;
        player.playerTemplate = looks[static_cast<std::size_t>(i)];
        player.name = player.playerTemplate->name;
        const auto& skins = player.playerTemplate->data.tileSkins;
        // The first skin serves as the slot's picture; a template without skins leaves it null.
        player.sprite = skins.empty() ? nullptr : skins.front();
        player.spawnPoint = players.playerSpawnPoints[static_cast<std::size_t>(saved.corner)];
        players.botLevels.push_back(saved.level);
        kinds.push_back(saved.bot ? Model::SeatKind::Bot : Model::SeatKind::Human);
    }
    // The territory layer is painted cell by cell; the board reads it back before its next
    // question.
    for (int y = 0; y < state.board.Height(); ++y) {
        for (int x = 0; x < state.board.Width(); ++x) {
            // In the state an owner is a slot number, which is also the index into looks, so the
            // renumbering that Capture does is not needed on the way back.
            const int owner = state.board.Owner({x, y});
            if (owner != Model::Board::kNone) {
                map->layer_players->SetTile({x, y, 0},
                                            looks[static_cast<std::size_t>(owner)]->data.tile);
            }
        }
    }
    // A spawn marker stays until its player's first fill. Without a rule that takes cells, a
    // player without cells has never filled; with one, only a player whose first turn has not
    // come is sure not to have.
    for (int i = 0; i < count; ++i) {
        const PlayerInfo& player = *players.playerInfos[static_cast<std::size_t>(i)];
        // Take slot 2. At step 2 or lower its first turn is still to come; at step 3 that turn is
        // under way and counts as ahead until it is judged; from step 4 on it is past.
        const bool firstTurnAhead =
            state.cycle.step <= i ||
            (state.cycle.step == i + 1 && state.phase != Model::TurnPhase::Judged);
        if (state.players[static_cast<std::size_t>(i)].score == 0 &&
            (!clearing || firstTurnAhead)) {
            players.turns_.board().ShowSpawn(*map, i, player);
        }
    }

    Cycle& cycle = players.turns_.cycle();
    // Seating the players first gives the snapshot one seat for each of them, which the loop below
    // relies on when it indexes seats. The snapshot then starts from the cycle's own values, and
    // the state's values are laid over them before Restore loads it.
    cycle.SeatPlayers(kinds);
    Cycle::Snapshot snapshot = cycle.Save();
    for (int i = 0; i < count; ++i) {
        snapshot.seats[static_cast<std::size_t>(i)].score =
            state.players[static_cast<std::size_t>(i)].score;
        snapshot.seats[static_cast<std::size_t>(i)].lives =
            state.players[static_cast<std::size_t>(i)].lives;
    }
    snapshot.current = state.currentPlayer;
    snapshot.step = state.cycle.step;
    // Stale results and presses of the dropped match carry older numbers than these.
    snapshot.turn = std::max<Cycle::Turn>(snapshot.turn + 1, static_cast<Cycle::Turn>(state.turn));
    // A roll in flight delivered nothing: its turn waits for the roll again.
    snapshot.phase =
        state.phase == Model::TurnPhase::Rolling ? Model::TurnPhase::WaitingForRoll : state.phase;
    snapshot.roll = state.roll;
    snapshot.followsHuman = state.cycle.followsHuman;
    // This limit is not part of the state: it is the scene's own setting when clearOther is on,
    // and 0 otherwise.
    snapshot.stallRounds = state.rules.clearOther ? players.stalledRoundsToFinish : 0;
    snapshot.boardCells = state.board.Width() * state.board.Height();
    // A negative value, stored as -1 by Capture, becomes the largest int again, the form the cycle
    // uses.
    snapshot.lowestFree = state.cycle.lowestFree < 0 ? kNoLow : state.cycle.lowestFree;
    snapshot.turnsWithoutLow = state.cycle.turnsWithoutLow;
    snapshot.lastStanding = state.rules.lastStanding;
    snapshot.fullBoardEnds = state.rules.fullBoardEnds;
    snapshot.outOrder = state.cycle.outOrder;
    snapshot.skippedSince = state.cycle.skippedSince;
    cycle.Restore(snapshot);
    // Runs once the cycle holds the restored match and before the score panel below reads
    // currentID.
    players.MirrorCycle();

    if (players.playerScorePanel) {
        players.playerScorePanel->Init(players.playerInfos, count);
        players.playerScorePanel->markOut = state.rules.lastStanding;
        // Place 0 is for the score panel and place 1 for the finish panel, so either one can be
        // absent without shifting the other.
        players.boundPanels_[0] = Platform::WeakRef<PlayerScorePanel>(players.playerScorePanel);
        players.playerScorePanel->SetCurrentPlayer(players.currentID);
    }
    if (players.finishPlayerScorePanel) {
        players.finishPlayerScorePanel->Init(players.playerInfos, count);
        players.boundPanels_[1] =
            Platform::WeakRef<PlayerScorePanel>(players.finishPlayerScorePanel);
    }
    // The panels start their slots at 0 points and full lives.
    for (int i = 0; i < count; ++i) {
        PlayerInfo& player = *players.playerInfos[static_cast<std::size_t>(i)];
        // Scores and lives are written after both Init calls; set any earlier, they would be lost
        // to the panels' starting values.
        player.Score(state.players[static_cast<std::size_t>(i)].score);
        player.Life(state.players[static_cast<std::size_t>(i)].lives);
    }
    players.SubscribeMoveSelection();
    // A state without a roll leaves the dice as ResetDices left them at the start.
    if (DiceManager* dice = DiceManager::instance();
        dice && state.roll && dice->dices.size() >= 2) {
        // The dice show the roll the turn keeps.
        const int faces[2] = {state.roll->x, state.roll->y};
        for (std::size_t i = 0; i < 2; ++i) {
            dice->dices[i].DiceValue(faces[i]);
            if (dice->dices[i].diceImage) {
                dice->dices[i].diceImage->enabled(true);
            }
        }
    }
    return {};
}

}  // namespace Orvel::Game::ZoneControl
