/*
 * Holds the slots, rules and stored choices of a match and gives the scene one place to drive it,
 * while `turns_` carries out the turns. Awake applies the stored settings and Start presets the
 * screens from them; ResetData then stops what runs and has InitPlayers build slots, looks, seats,
 * corners, start values and panel bindings in that order. During play the turn calls are forwarded
 * to `turns_`, whose cycle is mirrored into `currentStep` and `currentID`, and NotifyPhase tells
 * listeners where the turn stands. Panels show the objects in `playerInfos`, so they have to be
 * unbound before that list is cleared. Saving, resuming and undoing work on a captured match
 * state.
 */
#include "match/PlayerManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "core/settings/SettingManager.h"
#include "core/themes/ThemeManager.h"
#include "match/GameConfigSelector.h"
#include "match/MatchRecord.h"
#include "match/MatchResume.h"
#include "match/PlayerScorePanel.h"
#include "match/PlayerSlots.h"
#include "match/PlayerTemplateList.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::IntPair;
using Type = PlayerInfo::Type;
using ::ZoneControl::Model::SeatKind;
using ModelPhase = ::ZoneControl::Model::TurnPhase;

constexpr int kSlots = MatchSetup::kSlots;
// Used in place of `stepDelay` when delays are switched off; small, but not zero.
constexpr float kNoStepDelay = 0.01f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

PlayerManager::PlayerManager(const PlayerManager& other)
    : Platform::Component(other),
      currentConfig(other.currentConfig),
      stepDelay(other.stepDelay),
      base_total(other.base_total),
      base_split(other.base_split),
      map(other.map),
      botMind(other.botMind),
      playerScorePanel(other.playerScorePanel),
      finishPlayerScorePanel(other.finishPlayerScorePanel),
      playerTemplateList(other.playerTemplateList),
      configSelector(other.configSelector),
      skipPopUp(other.skipPopUp),
      stalledRoundsToFinish(other.stalledRoundsToFinish),
      playerTemplates(other.playerTemplates),
      onFinish(other.onFinish),
      onTurnPhaseChanged(other.onTurnPhaseChanged),
      handOverBetweenHumans(other.handOverBetweenHumans),
      saveMatch(other.saveMatch),
      onMatchSaved(other.onMatchSaved),
      onUndoChanged(other.onUndoChanged),
      fast_(other.fast_) {}

// The copy constructor takes over the pointers as they are, so until this runs the copy still
// refers to the original's map, panels and selectors.
void PlayerManager::OnCloned(const Platform::CloneMap& clones) {
    map = clones.Remap(map);
    botMind = clones.Remap(botMind);
    playerScorePanel = clones.Remap(playerScorePanel);
    finishPlayerScorePanel = clones.Remap(finishPlayerScorePanel);
    playerTemplateList = clones.Remap(playerTemplateList);
    configSelector = clones.Remap(configSelector);
}

void PlayerManager::Awake() {
    // Re-applying every stored setting runs its side effects (dice modes, roll button, delays).
    configAnimations(configAnimations());
    configAutoDices(configAutoDices());
    configDelays(configDelays());
    configAnimationBack(configAnimationBack());
}

void PlayerManager::Start() {
    // On the first frame, so the switches and the configuration screen have finished their own
    // creation (subscriptions to their sliders and toggles) before they are preset.
    if (Core::SettingManager* settings = Core::SettingManager::instance()) {
        settings->Set("Animations", configAnimations());
        settings->Set("AutoDices", configAutoDices());
        settings->Set("Delays", configDelays());
        settings->Set("AnimationsBack", configAnimationBack());
    }
    if (playerTemplateList) {
        Templates datas;
        datas.reserve(playerTemplates.size());
        // Empty catalogue entries are left out, so a position in this list can differ from the
        // catalogue index: entries A, null, B arrive as A, B. The pointers lead into the catalogue
        // entries themselves, which therefore have to outlive their use in the list.
        for (const PlayerTemplateScriptable* entry : playerTemplates) {
            if (entry) {
                datas.push_back(&entry->data);
            }
        }
        playerTemplateList->SetTemplates(datas);
    }
    if (configSelector) {
        const int mapSizeId = map ? map->savedMapSize() : 0;
        configSelector->SetConfig(mapSizeId, savedTotal(), savedSplit(), savedPlayerTemplates(),
                                  savedPlayerPlaces());
    }
}

void PlayerManager::OnDestroy() {
    // Quietly: the listeners of the phase may be going with the same scene.
    turns_.Drop();
    // The panels outlive the slots they show.
    UnbindPanels();
    // The weak reference covers a map that was destroyed first. It also names the map that was
    // actually subscribed to, even if `map` has been pointed elsewhere since.
    if (MultiMap::MapManager* subscribed = subscribedMap_.get()) {
        subscribed->onMoveSelection.RemoveListener(moveListener_);
        subscribed->onBoardPress.RemoveListener(pressListener_);
    }
    subscribedMap_ = {};
    moveListener_ = 0;
    pressListener_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Stored settings

void PlayerManager::configAnimations(bool value) {
    Settings().configAnimations(value);
    // The two flags are always opposites here: animations on gives useBotDices, animations off
    // gives useFastDices.
    currentConfig.useFastDices = !value;
    currentConfig.useBotDices = value;
}

// The setting, the flag and the button are all updated before the possible roll at the end, so
// that roll already runs under the new mode. Switching the mode off only brings the button back
// and starts nothing.
void PlayerManager::configAutoDices(bool value) {
    Settings().configAutoDices(value);
    currentConfig.useAutoDices = value;
    if (Platform::Button* button = MatchTurns::DiceButton(); button && button->gameObject()) {
        button->gameObject()->SetActive(!value);
    }
    // The button has just gone, so a human waiting for it rolls now. Only a turn that waits
    // rolls: during a roll or a bot's turn this would be a second roll of the same turn.
    if (value && currentStep >= 1 && turns_.cycle().InPhase(ModelPhase::WaitingForRoll) &&
        !turns_.handOver()) {
        PlayerDices();
    }
}

void PlayerManager::configDelays(bool value) {
    Settings().configDelays(value);
    currentConfig.usePlayerStepDelay = value;
}

void PlayerManager::configAnimationBack(bool value) {
    Settings().configAnimationBack(value);
    if (Core::ThemeSystem::ThemeManager* themes = Core::ThemeSystem::ThemeManager::instance()) {
        themes->AnimationBackSetActive(value);
    }
}

// ---------------------------------------------------------------------------------------------
// Match set-up

const MultiMap::BotMindManager::IntersectionRules& PlayerManager::intersectionRules() {
    if (!_intersectionRules) {
        _intersectionRules.emplace();
    }
    // Copied on every call because `currentConfig` is public and can change at any time. The
    // object itself is created once, so a reference kept by a caller stays valid as long as this
    // component but takes on new values at the next call.
    _intersectionRules->checkOther = currentConfig.checkOther;
    _intersectionRules->checkTheir = currentConfig.checkTheir;
    _intersectionRules->cornerTouch = currentConfig.cornerTouch;
    _intersectionRules->fill = ::ZoneControl::Model::FillModeOf(currentConfig.Rules());
    return *_intersectionRules;
}

void PlayerManager::ResetData() {
    // Comes first so that no roll or scheduled turn of the old match can act on the slots rebuilt
    // below.
    StopTurns();
    // A new match replaces the saved one (asked first where one was on offer).
    ForgetMatch();
    if (playerScorePanel) {
        playerScorePanel->DeInit();
    }
    if (finishPlayerScorePanel) {
        finishPlayerScorePanel->DeInit();
    }
    turns_.cycle().Restart();
    // The restarted cycle has to show in `currentStep` and `currentID` before the slots change, or
    // Current would pick a new slot by the old match's seat.
    MirrorCycle();
    InitPlayers();
}

// The order matters: seats are counted from the slot types, corners are dealt for that count, and
// the panels are bound last, to slots that already have their look, corner and start values. A
// fast match ignores the stored counts, looks and corners and uses the base counts with drawn
// looks and a drawn preset.
void PlayerManager::InitPlayers() {
    UnbindPanels();
    playerInfos.clear();
    turns_.NewMatch();
    const bool fastMatch = fast();
    const int total = fastMatch ? base_total : savedTotal();
    const int split = fastMatch ? base_split : savedSplit();
    InitPlayerTypes(total, split, false);
    SetPlayerColors(fastMatch ? Templates{} : playerTemplatesPresets);
    std::vector<SeatKind> seats;
    for (const auto& player : playerInfos) {
        if (player->type != Type::None) {
            // Slots of type None get no seat, and a playing slot that is not a human is seated as
            // a bot. Player, Bot, None, None thus gives two seats. The loop below takes the seat
            // number as the slot index, so playing slots have to come before the empty ones.
            seats.push_back(player->type == Type::Player ? SeatKind::Human : SeatKind::Bot);
        }
    }
    turns_.cycle().SeatPlayers(seats);
    const int countPlayers = turns_.cycle().Seats();
    InitSpawnPoints();
    if (fastMatch) {
        SetPlaces(countPlayers, -1);
    } else {
        SetPlaces(playerPlaces ? *playerPlaces : std::vector<int>{});
    }
    for (int i = 0; i < countPlayers; ++i) {
        PlayerInfo& player = *playerInfos[static_cast<std::size_t>(i)];
        // Every match starts at 0 points and 3 lives, with or without a score panel bound.
        player.Score(0);
        player.Life(MatchTurns::Cycle::kStartLives);
        if (map) {
            turns_.board().ShowSpawn(*map, i, player);
        }
    }
    if (playerScorePanel) {
        playerScorePanel->Init(playerInfos, countPlayers);
        playerScorePanel->markOut = currentConfig.lastStanding;
        // Kept apart from the public pointer, which may name another panel by the time this one
        // has to be unbound.
        boundPanels_[0] = Platform::WeakRef<PlayerScorePanel>(playerScorePanel);
    }
    if (finishPlayerScorePanel) {
        finishPlayerScorePanel->Init(playerInfos, countPlayers);
        boundPanels_[1] = Platform::WeakRef<PlayerScorePanel>(finishPlayerScorePanel);
    }
    SubscribeMoveSelection();
}

// Clears each reference after use, so a second call finds nothing to do. InitPlayers relies on
// that, as it unbinds here and then again through InitPlayerTypes.
void PlayerManager::UnbindPanels() {
    for (Platform::WeakRef<PlayerScorePanel>& bound : boundPanels_) {
        if (PlayerScorePanel* panel = bound.get()) {
            panel->DeInit();
        }
        bound = {};
    }
}

void PlayerManager::InitPlayerTypes(int total, int split, bool debugCounts) {
    // Repeated here because this method can also be called on its own, and the next line destroys
    // the slots a bound panel shows.
    UnbindPanels();
    playerInfos.clear();
    playerInfos = PlayerSlots::Make(total, split, debugCounts);
}

void PlayerManager::SetPlayerColors(const Templates& templates) {
    MatchSetup setup = Setup();
    // Catalogue indices that a random draw must not give. With five entries of which 3 and 4 are
    // refused, the list is 3, 4; without a callback it stays empty.
    std::vector<int> locked;
    if (templateDrawable) {
        for (int id = 0; id < static_cast<int>(playerTemplates.size()); ++id) {
            if (!templateDrawable(id)) {
                locked.push_back(id);
            }
        }
    }
    PlayerSlots::Dress(playerInfos, playerTemplates, templates, setup, locked);
}

void PlayerManager::InitSpawnPoints() {
    playerSpawnPoints = MatchSetup::SpawnPoints(map ? map->mapSize : IntPair{});
}

void PlayerManager::SetPlaces(const std::vector<int>& places) {
    // A corner number is used as an index below, so all four spawn points have to exist first,
    // also when this is called before InitSpawnPoints.
    if (playerSpawnPoints.size() < kSlots) {
        InitSpawnPoints();
    }
    // CountPlayers reads the cycle's seats, so the players have to be seated before places are
    // dealt.
    const std::vector<int> corners = Setup().Corners(places, CountPlayers());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Corners 0, 2 put slot 0 on spawn point 0 and slot 1 on spawn point 2.
        playerInfos[i]->spawnPoint = playerSpawnPoints[static_cast<std::size_t>(corners[i])];
    }
}

void PlayerManager::SetPlaces(int count, int templatePositions) {
    SetPlaces(Setup().GetPlaces(count, templatePositions));
}

std::vector<int> PlayerManager::GetPlaces(int count, int templatePositions) {
    // A static method has no `random_` member to draw from, so it brings its own source.
    Core::Helps::PlatformRandomSource random;
    return MatchSetup(random).GetPlaces(count, templatePositions);
}

void PlayerManager::SetPlayers(int total, int split) {
    savedTotal(total);
    savedSplit(split);
}

void PlayerManager::SetPlayerColorsPreset(const Templates& templates) {
    playerTemplatesPresets = templates;
    savedPlayerTemplates(templates);
}

void PlayerManager::SetPlacesPresets(const std::vector<int>& places) {
    // Has to be set before the store is written: savedPlayerPlaces stores `playerPlaces` whenever
    // that holds a list, so the other order would save the previous choice.
    playerPlaces = places;
    savedPlayerPlaces(places);
}

void PlayerManager::SubscribeMoveSelection() {
    // InitPlayers comes here for every match. A hook that already has a listener is left alone, so
    // a second match on the same map does not add the listeners again and run each check twice.
    if (!map || !map->onMoveSelection.Empty()) {
        return;
    }
    moveListener_ = map->onMoveSelection.AddListener([this] { CheckPlaceble(); });
    pressListener_ = map->onBoardPress.AddListener([this] { HurryTurn(); });
    subscribedMap_ = Platform::WeakRef<MultiMap::MapManager>(map);
}

// ---------------------------------------------------------------------------------------------
// Turn cycle

PlayerInfo* PlayerManager::Current() const {
    if (currentID < 0 || static_cast<std::size_t>(currentID) >= playerInfos.size()) {
        return nullptr;
    }
    return playerInfos[static_cast<std::size_t>(currentID)].get();
}

const PlayerTemplate* PlayerManager::TemplateOf(const PlayerInfo* player) const {
    return TurnBoard::LookOf(player);
}

PlayerManager::TurnPhase PlayerManager::turnPhase() const {
    // Tested before the slot, so an ended match reports Finished whoever's turn was last, bots
    // included.
    if (turns_.cycle().Finished()) {
        return TurnPhase::Finished;
    }
    const PlayerInfo* player = Current();
    const std::optional<ModelPhase> phase = turns_.cycle().Phase();
    if (!phase || !player || (player->type != Type::Bot && player->type != Type::Player)) {
        return TurnPhase::None;
    }
    // Covers each remaining model phase of a bot: its roll, its placement and the pause after it
    // all show as BotTurn, so listeners get one report for the whole turn.
    if (player->type == Type::Bot) {
        return TurnPhase::BotTurn;
    }
    switch (*phase) {
        case ModelPhase::WaitingForRoll:
            // The model has no hand-over phase of its own. Its WaitingForRoll is split here by
            // whether the device still has to be passed on.
            return turns_.handOver() ? TurnPhase::HandOver : TurnPhase::WaitingForRoll;
        case ModelPhase::Rolling:
            return TurnPhase::Rolling;
        case ModelPhase::Placing:
            return TurnPhase::Placing;
        case ModelPhase::Judged:
        case ModelPhase::Skipped:
            return TurnPhase::BetweenTurns;
        case ModelPhase::Finished:
            return TurnPhase::Finished;
    }
    return TurnPhase::None;
}

void PlayerManager::NotifyPhase() {
    // A new turn in the same phase (one bot after another) is reported too: the cue names
    // whose turn it is.
    const TurnPhase phase = turnPhase();
    if (phase == reportedPhase_ && currentID == reportedID_) {
        return;
    }
    // Recorded before the hook runs, so a listener that leads back into this method does not get
    // the same phase reported again.
    reportedPhase_ = phase;
    reportedID_ = currentID;
    onTurnPhaseChanged.Invoke();
}

// Current picks the slot by `currentID`, so this has to follow each change of the cycle; otherwise
// turnPhase would join the new phase to the previous player.
void PlayerManager::MirrorCycle() {
    currentStep = turns_.cycle().Step();
    currentID = turns_.cycle().Current();
}

// ---------------------------------------------------------------------------------------------
// Turn cycle (MatchTurns)

void PlayerManager::StopTurns() {
    turns_.StopTurns();
}
void PlayerManager::ConfirmHandOver() {
    turns_.ConfirmHandOver();
}
void PlayerManager::HurryTurn() {
    turns_.HurryTurn();
}
void PlayerManager::EndStepDelay() {
    turns_.EndStepDelay();
}
void PlayerManager::NextStep() {
    turns_.NextStep();
}
void PlayerManager::StepPlayer() {
    turns_.StepPlayer();
}
void PlayerManager::StepBot() {
    turns_.StepBot();
}
void PlayerManager::PlayerDices() {
    turns_.PlayerDices();
}
void PlayerManager::GotDices(int id, IntPair dices) {
    turns_.GotDices(id, dices);
}
void PlayerManager::PlacePlayer(IntPair dices) {
    turns_.PlacePlayer(dices);
}
void PlayerManager::CheckPlaceble() {
    turns_.CheckPlaceble();
}
bool PlayerManager::CheckContainsOtherTiles() const {
    return turns_.CheckContainsOtherTiles();
}
bool PlayerManager::CheckContainsTheirTiles() const {
    return turns_.CheckContainsTheirTiles();
}
void PlayerManager::PlayerConfirm() {
    turns_.PlayerConfirm();
}
void PlayerManager::FillPlayer() {
    turns_.FillPlayer();
}
void PlayerManager::SkipStep() {
    turns_.SkipStep();
}
void PlayerManager::Finish() {
    turns_.Finish();
}

// ---------------------------------------------------------------------------------------------
// Resume and undo

std::optional<::ZoneControl::Model::MatchState> PlayerManager::CaptureMatch() const {
    return MatchResume::Capture(*this);
}

std::string PlayerManager::RestoreMatch(const ::ZoneControl::Model::MatchState& state) {
    std::string problem = MatchResume::Restore(*this, state, false);
    // An empty text means success. Only then is the undo point dropped, since it belongs to the
    // match just replaced; after a failure the running match keeps its own.
    if (problem.empty()) {
        SetUndoPoint(std::nullopt);
    }
    return problem;
}

void PlayerManager::ContinueMatch() {
    turns_.Continue();
}

bool PlayerManager::ResumeMatch(const ::ZoneControl::Model::MatchState& state) {
    if (const std::string problem = RestoreMatch(state); !problem.empty()) {
        Platform::Log::Warning("PlayerManager: the match cannot be continued: " + problem);
        return false;
    }
    ContinueMatch();
    return true;
}

bool PlayerManager::Undo() {
    if (!undoPoint_ || turns_.cycle().Finished()) {
        return false;
    }
    // Moving out of the optional leaves it engaged, so the SetUndoPoint call below still sees a
    // point being removed and announces the change. The local copy is needed because that call
    // empties the member.
    const ::ZoneControl::Model::MatchState point = std::move(*undoPoint_);
    SetUndoPoint(std::nullopt);
    if (const std::string problem = MatchResume::Restore(*this, point, true); !problem.empty()) {
        Platform::Log::Warning("PlayerManager: the undo cannot be made: " + problem);
        return false;
    }
    if (MultiMap::ActionHistory* history = MultiMap::ActionHistory::instance()) {
        // The entry count and gain are still those of the used point, as removing a point does not
        // reset them. With 5 entries at the point and 8 now, the last three go.
        history->KeepFirst(undoHistoryEntries_);
        // The roll taken back to is placed no more.
        if (history->entries().size() == undoHistoryEntries_) {
            history->SetNewestGain(undoNewestGain_);
        }
    }
    // Written before play goes on, so the store holds the restored turn and not the undone one.
    RecordMatch();
    // NOTE: undone from the placing of a later roll of the same human, the restored turn is in
    // the same phase and seat, which NotifyPhase would not report.
    reportedPhase_ = TurnPhase::None;
    // No running turn has this pair of phase and seat, so the next NotifyPhase during play is
    // bound to report.
    reportedID_ = -1;
    turns_.Continue();
    return true;
}

void PlayerManager::SetUndoPoint(std::optional<::ZoneControl::Model::MatchState> point) {
    // Read before the assignment, because the hook is about a point appearing or disappearing.
    // Replacing one point with another stays silent.
    const bool before = undoPoint_.has_value();
    undoPoint_ = std::move(point);
    // The counts are taken only along with a new point. Undo depends on that, as it removes the
    // point first and reads them afterwards.
    if (undoPoint_) {
        const MultiMap::ActionHistory* history = MultiMap::ActionHistory::instance();
        undoHistoryEntries_ = history ? history->entries().size() : 0;
        undoNewestGain_ =
            history && !history->entries().empty() ? history->entries().back().gain : std::nullopt;
    }
    if (before != undoPoint_.has_value()) {
        onUndoChanged.Invoke();
    }
}

void PlayerManager::RecordMatch() {
    if (!saveMatch) {
        return;
    }
    // With no match to capture, nothing is written and the hook stays quiet, so an earlier record
    // is left as it was.
    if (const std::optional<::ZoneControl::Model::MatchState> state = CaptureMatch()) {
        MatchRecord::Write(*state);
        onMatchSaved.Invoke();
    }
}

void PlayerManager::ForgetMatch() {
    SetUndoPoint(std::nullopt);
    // The undo point goes in either case, but a manager that does not save leaves a stored record
    // alone.
    if (saveMatch) {
        MatchRecord::Remove();
    }
}

std::vector<int> PlayerManager::Ranking() const {
    return turns_.cycle().Ranking();
}

::ZoneControl::Model::BotLevel PlayerManager::BotLevelOf(int slot) const {
    // The list may be shorter than the number of slots, and -1 is accepted as well: with two
    // levels stored, slots 0 and 1 read theirs and slot 2 gets Easy.
    return slot >= 0 && static_cast<std::size_t>(slot) < botLevels.size()
               ? botLevels[static_cast<std::size_t>(slot)]
               : ::ZoneControl::Model::BotLevel::Easy;
}

float PlayerManager::GetPlayerDelay() const {
    // The flag is read on each call, so a changed setting counts from the next delay that is asked
    // for.
    return currentConfig.usePlayerStepDelay ? stepDelay : kNoStepDelay;
}

}  // namespace Orvel::Game::ZoneControl
