#include "match/MatchTurns.h"

#include <optional>
#include <string>
#include <utility>

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "match/DiceManager.h"
#include "match/GameManager.h"
#include "match/PlayerManager.h"
#include "match/PlayerScorePanel.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::CellPos;
using Platform::IntPair;
using Type = PlayerInfo::Type;
using ::ZoneControl::Model::TurnEnd;
using ModelPhase = ::ZoneControl::Model::TurnPhase;
using ::ZoneControl::Model::Rect;

const std::string kPlayerRoll = "Plotora/PlayerRoll";
const std::string kBotRoll = "Plotora/BotRoll";
const std::string kPlayerSkip = "Plotora/PlayerSkip";
const std::string kBotSkip = "Plotora/BotSkip";

// How long the line under the board tells of a roll with no room before the skip.
constexpr float kNoPlaceNoticeSeconds = 1.5f;

// Takes null because both button lookups return it when the scene has no GameManager.
void Enable(Platform::Button* button, bool value) {
    if (button) {
        button->interactable = value;
    }
}

}  // namespace

const std::string MatchTurns::kNextStep = "NextStep";

Platform::Button* MatchTurns::DiceButton() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->bntDiceGo : nullptr;
}

Platform::Button* MatchTurns::ConfirmButton() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->btnConfirm : nullptr;
}

// Stops the turns quietly: unlike StopTurns it calls neither ForgetMatch nor NotifyPhase, leaving
// both to the caller.
void MatchTurns::Drop() {
    owner_.CancelInvoke(kNextStep);
    cycle_.Stop();
    handOver_ = false;
}

void MatchTurns::NewMatch() {
    turnBoard_.Reset();
    // Looked up once per match: when the scene has no history, a lookup per turn would scan
    // every component of the scene.
    history_ = Platform::WeakRef<MultiMap::ActionHistory>(MultiMap::ActionHistory::instance());
}

// The cycle judges the end of a turn from its own copies, so this has to run after scores or lives
// change and before CloseTurn.
void MatchTurns::SyncCycle() {
    for (int i = 0; i < cycle_.Seats() && static_cast<std::size_t>(i) < owner_.playerInfos.size();
         ++i) {
        const PlayerInfo& player = *owner_.playerInfos[static_cast<std::size_t>(i)];
        cycle_.SetScore(i, player.Score());
        cycle_.SetLives(i, player.Life());
    }
    // Stalled rounds count just when clearOther is on and there is a board; otherwise zero rounds
    // are passed. The cell count is the board's area, 80 for 10 by 8.
    const bool stalls = owner_.currentConfig.clearOther && owner_.map;
    const int cells = owner_.map ? owner_.map->mapSize.x * owner_.map->mapSize.y : 0;
    cycle_.SetStallEnding(stalls ? owner_.stalledRoundsToFinish : 0, cells);
    cycle_.SetVariants(owner_.currentConfig.Rules(), cells);
}

void MatchTurns::StopTurns() {
    // A stopped match stays saved for Continue; a new match or its end forgets it.
    owner_.SetUndoPoint(std::nullopt);
    owner_.CancelInvoke(kNextStep);
    cycle_.Stop();
    handOver_ = false;
    owner_.NotifyPhase();
}

void MatchTurns::ConfirmHandOver() {
    // A second confirmation does nothing, since BeginHumanTurn clears the flag.
    if (!handOver_ || !cycle_.InPhase(ModelPhase::WaitingForRoll)) {
        return;
    }
    BeginHumanTurn();
}

void MatchTurns::HurryTurn() {
    const PlayerInfo* player = owner_.Current();
    if (cycle_.InPhase(ModelPhase::Judged) || cycle_.InPhase(ModelPhase::Skipped)) {
        // Between turns the wait is the scheduled step. A human's roll matches neither branch and
        // runs its full length.
        EndStepDelay();
    } else if (cycle_.InPhase(ModelPhase::Rolling) && player && player->type == Type::Bot) {
        // The bot's roll is a wait like its step delay; the faces it shows are its roll.
        if (DiceManager* dice = DiceManager::instance()) {
            dice->CompleteRoll();
        }
    }
}

void MatchTurns::EndStepDelay() {
    const bool between = cycle_.InPhase(ModelPhase::Judged) || cycle_.InPhase(ModelPhase::Skipped);
    // A step must be pending, so a match whose turns are not running is not set going from here.
    // The phase test matters as well: the no-room notice waits under the same name during Placing,
    // and it must end in a skip and not in a plain next step.
    if (!between || !owner_.IsInvoking(kNextStep)) {
        return;
    }
    // Cancelled first, or the delayed call would remain queued behind the step taken now.
    owner_.CancelInvoke(kNextStep);
    NextStep();
}

void MatchTurns::NextStep() {
    if (owner_.map) {
        owner_.map->ClearSelection();
    }
    // The last turn's confirm button is shut before the new turn begins; CheckPlaceble opens it
    // again for a legal selection.
    Enable(ConfirmButton(), false);
    // Quietly: the new turn's own stage follows at once and is the change to report.
    cycle_.BeginTurn();
    handOver_ = false;
    owner_.MirrorCycle();
    if (PlayerInfo* player = owner_.Current()) {
        if (player->type == Type::Bot) {
            StepBot();
        } else if (player->type == Type::Player) {
            StepPlayer();
        }
    }
    if (owner_.playerScorePanel) {
        owner_.playerScorePanel->SetCurrentPlayer(owner_.currentID);
    }
    owner_.NotifyPhase();
}

void MatchTurns::StepPlayer() {
    // With two humans in a row on one device, the turn stops here with the dice disabled until
    // ConfirmHandOver is called. The phase stays WaitingForRoll, so `handOver_` is what keeps
    // PlayerDices from rolling meanwhile.
    if (owner_.handOverBetweenHumans && cycle_.FollowsHuman()) {
        Enable(DiceButton(), false);
        handOver_ = true;
        owner_.NotifyPhase();
        return;
    }
    BeginHumanTurn();
}

void MatchTurns::BeginHumanTurn() {
    // Cleared before the automatic roll below, which PlayerDices would refuse while the flag is
    // set.
    handOver_ = false;
    owner_.NotifyPhase();
    Enable(DiceButton(), true);
    if (owner_.currentConfig.useAutoDices) {
        PlayerDices();
    }
}

void MatchTurns::StepBot() {
    Enable(DiceButton(), false);
    Enable(ConfirmButton(), false);
    // The argument asks for a fast roll, hence the negation: bots roll at normal speed when
    // useBotDices is on.
    RollDice(!owner_.currentConfig.useBotDices);
}

void MatchTurns::PlayerDices() {
    const PlayerInfo* player = owner_.Current();
    if (!cycle_.InPhase(ModelPhase::WaitingForRoll) || handOver_ || !player ||
        player->type != Type::Player) {
        return;  // one roll per turn, and only a human's turn waits for the button
    }
    Enable(DiceButton(), false);
    RollDice(owner_.currentConfig.useFastDices);
}

void MatchTurns::RollDice(bool fastRoll) {
    DiceManager* dice = DiceManager::instance();
    if (!dice) {
        Platform::Log::Error("PlayerManager: no DiceManager in the scene; the turn cannot roll");
        return;
    }
    cycle_.StartRoll(cycle_.TurnNumber());
    owner_.NotifyPhase();
    // The roll belongs to this turn only: a result that arrives after a restart or a newer
    // turn is dropped, and so is one for a manager that is gone.
    const Cycle::Turn token = cycle_.TurnNumber();
    // On a full board every turn left is a forced skip: nothing waits on the dice.
    const bool landAtOnce = fastRoll || (owner_.map && TurnBoard::NoFreeCell(*owner_.map));
    Platform::WeakRef<PlayerManager> self(&owner_);
    dice->StartSequence(dice->GoDice(
        owner_.currentID,
        [self, token](int id, IntPair dices) {
            PlayerManager* manager = self.get();
            if (manager && manager->turns_.cycle_.IsCurrent(token)) {
                manager->GotDices(id, dices);
            }
        },
        landAtOnce));
}

void MatchTurns::GotDices(int id, IntPair dices) {
    PlayerInfo* player = owner_.Current();
    // The cycle has the last word on a result: if it refuses the roll for this turn and seat,
    // nothing is logged, recorded or placed.
    if (!player || !cycle_.Rolled(cycle_.TurnNumber(), id, {dices.x, dices.y})) {
        return;
    }
    // Quietly: what the roll leads to (placing, a fill, a skip) is the change to report.
    if (player->type == Type::Player) {
        LogHistory(kPlayerRoll, id, &dices);
    } else if (player->type == Type::Bot) {
        LogHistory(kBotRoll, id, &dices);
    }
    // The roll is kept before anything else happens: reopening the game never rolls again.
    owner_.RecordMatch();
    PlacePlayer(dices);
    owner_.NotifyPhase();
}

void MatchTurns::LogHistory(const std::string& key, int id, const IntPair* dices) {
    MultiMap::ActionHistory* history = history_.get();
    if (!history) {
        return;
    }
    historyValues_.clear();
    // Players are logged from 1. A roll of 3 by 5 for seat 0 gives 1, 3, 5, and a skip gives just
    // 1.
    historyValues_.push_back(id + 1);
    if (dices) {
        historyValues_.push_back(dices->x);
        historyValues_.push_back(dices->y);
    }
    history->Log(key, historyValues_, true);
}

void MatchTurns::PlacePlayer(IntPair dices) {
    PlayerInfo* player = owner_.Current();
    const PlayerTemplate* look = owner_.TemplateOf(player);
    // A dropped turn rests between turns with nothing laid, and nothing schedules the next.
    const auto dropTurn = [this] { cycle_.Place(cycle_.TurnNumber()); };
    if (!player || !look || !owner_.map) {
        Platform::Log::Error(
            "PlayerManager: PlacePlayer without a current player, template or "
            "board; the turn is dropped");
        dropTurn();
        return;
    }
    // Owning cells decides the rule for the whole turn: an owner needs a place found by the
    // search, while a player without cells starts at the corner.
    const bool ownsCells = TurnBoard::OwnsCells(*owner_.map, *player);
    if (ownsCells && !owner_.botMind) {
        // Without the search nothing can tell whether a place exists; a skip would cost a life.
        Platform::Log::Error("PlayerManager: no bot search; the turn is dropped");
        dropTurn();
        return;
    }
    // Bots leave before the selection is laid on the board for dragging; PlaceBot finds the place
    // and closes the turn itself.
    if (player->type == Type::Bot) {
        PlaceBot(*player, *look, ownsCells, dices);
        return;
    }
    const CellList selection = TurnBoard::LayRoll(*owner_.map, *player, dices);
    // This asks whether the roll can be placed at all. Where the player finally puts it is judged
    // by CheckPlaceble after each change.
    const bool placeable =
        ownsCells ? owner_.botMind->CheckAndPlace(look->tile, owner_.map->layer_players,
                                                  owner_.map->mapSize, selection,
                                                  owner_.intersectionRules(), false)
                  : turnBoard_.PrepareCorner(*owner_.map, owner_.playerInfos, owner_.currentID,
                                             selection, owner_.currentConfig.checkOther);
    if (!placeable) {
        if (owner_.configPlacementHint()) {
            // The hint tells the player there is no room (the line under the board) before the
            // skip takes the life.
            Enable(ConfirmButton(), false);
            owner_.NotifyPhase();
            const Cycle::Turn token = cycle_.TurnNumber();
            // The phase remains Placing during the notice, so the callback checks it together with
            // the turn number before a life is taken. Sharing the name kNextStep lets Drop,
            // StopTurns and Finish cancel the notice too.
            owner_.Invoke(kNextStep, kNoPlaceNoticeSeconds, [this, token] {
                if (cycle_.IsCurrent(token) && cycle_.InPhase(ModelPhase::Placing)) {
                    SkipStep();
                }
            });
            return;
        }
        SkipStep();
        return;
    }
    owner_.NotifyPhase();  // the human places
    // Opening placements confirm themselves while the step is below the number of players, for
    // example below 3 with three players. The phase is already Placing here, which PlayerConfirm
    // requires.
    if (owner_.currentConfig.useAutoPlace1st && owner_.currentStep < owner_.CountPlayers()) {
        PlayerConfirm();
        return;
    }
    turnBoard_.ShowGrowth(*owner_.map, owner_.currentID, *player, owner_.currentConfig.cornerTouch);
    // Judges the starting position at once, so the confirm button is right before the first drag.
    CheckPlaceble();
}

void MatchTurns::PlaceBot(const PlayerInfo& player, const PlayerTemplate& look, bool ownsCells,
                          IntPair dices) {
    const PlayerSpawnPoint& spawn = player.spawnPoint;
    MultiMap::MapManager& map = *owner_.map;
    // The stronger levels weigh only the players still in.
    ::ZoneControl::Model::BotTable seats;
    seats.players = cycle_.Seats();
    // Bounded by the model's player limit as well as the seats, because `out` is indexed by seat.
    for (int seat = 0; seat < seats.players && seat < ::ZoneControl::Model::Board::kMaxPlayers;
         ++seat) {
        seats.out[static_cast<std::size_t>(seat)] = cycle_.Out(seat);
    }
    // The rectangle search works on the search's own map, so it is taken just when that is this
    // map and it has a model board. Otherwise the cell lists below do the same job.
    if (ownsCells && owner_.botMind->mapManager == &map && map.ModelBoard()) {
        // The turn's case: the search and the fill on the board's Board, as a rectangle.
        const std::optional<Rect> placed = owner_.botMind->ChooseRect(
            look.tile, spawn.Position(), spawn.Direction(), dices, owner_.intersectionRules(),
            owner_.BotLevelOf(owner_.currentID), &seats);
        if (!placed) {
            SkipStep();
            return;
        }
        // The placement points into the local result, which has to stay alive until Fill returns.
        Fill({nullptr, &*placed});
        CloseTurn();
        return;
    }
    CellList selection = TurnBoard::LayRoll(map, player, dices);
    // A bot that owns nothing fills the rectangle at its corner.
    const std::optional<CellList> placed =
        ownsCells ? owner_.botMind->ChoosePlace(look.tile, map.layer_players, map.mapSize,
                                                selection, owner_.intersectionRules(),
                                                owner_.BotLevelOf(owner_.currentID), &seats)
                  : std::optional<CellList>(std::move(selection));
    if (!placed) {
        SkipStep();
        return;
    }
    Fill({&*placed, nullptr});
    CloseTurn();
}

void MatchTurns::CloseTurn() {
    // The fill has changed scores, and the cycle must see them before it decides whether the match
    // ends.
    SyncCycle();
    if (cycle_.CloseTurn(cycle_.TurnNumber()) == TurnEnd::Finished) {
        Finish();
        return;
    }
    // Recorded after the turn is closed, so resuming finds a judged turn and does not place the
    // same roll twice. A finished match is not recorded; Finish calls ForgetMatch instead.
    owner_.RecordMatch();
    ScheduleNextStep();
}

void MatchTurns::Continue() {
    const std::optional<ModelPhase> phase = cycle_.Phase();
    const PlayerInfo* player = owner_.Current();
    if (!phase || !player) {
        return;
    }
    Enable(DiceButton(), false);
    Enable(ConfirmButton(), false);
    // StepPlayer sets the flag again if the waiting turn still needs a hand-over.
    handOver_ = false;
    switch (*phase) {
        case ModelPhase::WaitingForRoll:
            if (player->type == Type::Bot) {
                StepBot();
            } else {
                StepPlayer();
            }
            break;
        case ModelPhase::Placing:
            // Goes on with the roll the cycle kept, so continuing a match or taking back a
            // placement does not give new dice.
            if (const std::optional<::ZoneControl::Model::Roll> roll = cycle_.CurrentRoll()) {
                PlacePlayer({roll->x, roll->y});
            }
            break;
        case ModelPhase::Judged:
            // A judged turn gets its full delay again, whereas a skipped one moves on at once, as
            // SkipStep does.
            ScheduleNextStep();
            break;
        case ModelPhase::Skipped:
            NextStep();
            break;
        case ModelPhase::Rolling:
        case ModelPhase::Finished:
            break;
    }
    owner_.NotifyPhase();
}

void MatchTurns::CheckPlaceble() {
    const PlayerInfo* player = owner_.Current();
    const PlayerTemplate* look = owner_.TemplateOf(player);
    // A bot's turn passes through placing within its roll's delivery; only a human's is judged.
    if (!cycle_.InPhase(ModelPhase::Placing) || !player || player->type == Type::Bot || !look ||
        !owner_.map) {
        return;  // drags outside a human's placement judge nothing
    }
    const bool legal =
        TurnBoard::SelectionLegal(*owner_.map, owner_.playerInfos, owner_.currentID,
                                  owner_.currentConfig.checkOther, owner_.currentConfig.checkTheir);
    owner_.map->SetSelectionLegal(legal);
    // The gain is shown for an illegal selection too; legality decides the marking and the confirm
    // button.
    owner_.map->ShowSelectionGain(
        true, owner_.map->SelectionGain(look->tile, owner_.currentConfig.replaceOther));
    Enable(ConfirmButton(), legal);
}

bool MatchTurns::CheckContainsOtherTiles() const {
    // True means the selection is free of other players' cells, and so does having no board.
    return !owner_.map ||
           TurnBoard::FreeOfOthers(*owner_.map, owner_.playerInfos, owner_.currentID);
}

bool MatchTurns::CheckContainsTheirTiles() const {
    // Here true means free of the current player's own cells, or no board.
    return !owner_.map || TurnBoard::FreeOfOwn(*owner_.map, owner_.Current());
}

void MatchTurns::PlayerConfirm() {
    const PlayerInfo* player = owner_.Current();
    // Fill moves the cycle out of Placing, so a second press during the same turn ends here.
    if (!cycle_.InPhase(ModelPhase::Placing) || !player || player->type != Type::Player) {
        return;
    }
    Enable(ConfirmButton(), false);
    if (owner_.configAllowUndo()) {
        // Taken before the fill, while the cycle still holds the roll, so an undo returns to
        // placing that same roll.
        owner_.SetUndoPoint(owner_.CaptureMatch());
    }
    FillPlayer();
    CloseTurn();
}

void MatchTurns::FillPlayer() {
    // An empty placement carries neither cells nor a rectangle, unlike a bot's, because a human's
    // choice is the selection on the board.
    Fill({});
}

void MatchTurns::Fill(const TurnBoard::Placement& placement) {
    if (!owner_.TemplateOf(owner_.Current()) || !owner_.map) {
        return;
    }
    cycle_.Place(cycle_.TurnNumber());
    owner_.NotifyPhase();
    const PlayerInfo* player = owner_.Current();
    const int scoreBefore = player ? player->Score() : 0;
    turnBoard_.Fill(*owner_.map, owner_.playerInfos, owner_.currentID, placement,
                    owner_.currentConfig.clearOther, owner_.currentConfig.replaceOther);
    // The newest entry is this turn's roll: it tells what the placement gained.
    MultiMap::ActionHistory* history = history_.get();
    if (player && history && !history->entries().empty()) {
        const std::string& key = history->entries().back().key;
        if (key == kPlayerRoll || key == kBotRoll) {
            history->SetNewestGain(player->Score() - scoreBefore);
        }
    }
}

void MatchTurns::ScheduleNextStep() {
    owner_.NotifyPhase();
    const Cycle::Turn token = cycle_.TurnNumber();
    // The delay is read when the step is scheduled. The turn number guards against a step that
    // outlives its turn.
    owner_.Invoke(kNextStep, owner_.GetPlayerDelay(), [this, token] {
        if (cycle_.IsCurrent(token)) {
            NextStep();
        }
    });
}

void MatchTurns::SkipStep() {
    PlayerInfo* player = owner_.Current();
    if (!player) {
        return;
    }
    SyncCycle();  // the lives as the slots hold them
    // Skip must come before the life is taken, and its result is kept: if the cycle refuses, the
    // turn cannot be closed through it and the player's remaining life decides.
    const bool skipped = cycle_.Skip(cycle_.TurnNumber());
    owner_.NotifyPhase();
    if (player->type == Type::Bot) {
        LogHistory(kBotSkip, owner_.currentID, nullptr);
    } else if (player->type == Type::Player) {
        LogHistory(kPlayerSkip, owner_.currentID, nullptr);
    }
    player->Life(player->Life() - 1);
    // The second sync hands over the lowered life, so CloseTurn judges with it. A player going
    // from 1 to 0 is seen as having 0.
    SyncCycle();
    const bool goesOn =
        skipped ? cycle_.CloseTurn(cycle_.TurnNumber()) == TurnEnd::Continue : player->Life() > 0;
    if (goesOn) {
        owner_.RecordMatch();
        // No delay follows a skip, as there is no placement to look at.
        NextStep();
    } else {
        Finish();
    }
}

void MatchTurns::Finish() {
    // The saved match goes in the same commit as what the finish pays and records: a kill
    // or a full disk in between would otherwise lose the match and its coins both.
    Platform::PreferenceStore::Transaction finish;
    owner_.ForgetMatch();
    if (owner_.map) {
        owner_.map->ClearSelection();
    }
    owner_.CancelInvoke(kNextStep);
    cycle_.Finish();
    handOver_ = false;
    owner_.NotifyPhase();
    Enable(DiceButton(), false);
    Enable(ConfirmButton(), false);
    owner_.onFinish.Invoke();
    finish.Commit();
}

}  // namespace Orvel::Game::ZoneControl
