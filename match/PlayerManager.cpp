#include "match/PlayerManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "core/settings/SettingManager.h"
#include "core/themes/ThemeManager.h"
#include "match/DiceManager.h"
#include "match/GameConfigSelector.h"
#include "match/GameManager.h"
#include "match/PlayerScorePanel.h"
#include "match/PlayerTemplateList.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/TileLayer.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::CellPos;
using Platform::IntPair;
using Platform::TileRef;
using Type = PlayerInfo::Type;
using ::ZoneControl::Model::SeatKind;
using ::ZoneControl::Model::TurnEnd;
using ModelPhase = ::ZoneControl::Model::TurnPhase;

constexpr int kSlots = MatchSetup::kSlots;
constexpr float kNoStepDelay = 0.01f;
const std::string kNextStep = "NextStep";
const std::string kPlayerRoll = "Plotora/PlayerRoll";
const std::string kBotRoll = "Plotora/BotRoll";
const std::string kPlayerSkip = "Plotora/PlayerSkip";
const std::string kBotSkip = "Plotora/BotSkip";

Platform::Button* DiceButton() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->bntDiceGo : nullptr;
}

Platform::Button* ConfirmButton() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->btnConfirm : nullptr;
}

void Enable(Platform::Button* button, bool value) {
    if (button) {
        button->interactable = value;
    }
}

// True when some board cell of `layer` holds `tile`. `likely` (a player's own corner) is
// looked at first, which saves the scan on almost every turn.
bool AnyCellHolds(const Platform::TileLayer* layer, TileRef tile, IntPair mapSize, CellPos likely) {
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
      fast_(other.fast_) {}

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
    CancelInvoke(kNextStep);
    cycle_.Stop();
    handOver_ = false;
    // The panels outlive the slots they show.
    UnbindPanels();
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
    currentConfig.useFastDices = !value;
    currentConfig.useBotDices = value;
}

void PlayerManager::configAutoDices(bool value) {
    Settings().configAutoDices(value);
    currentConfig.useAutoDices = value;
    if (Platform::Button* button = DiceButton(); button && button->gameObject()) {
        button->gameObject()->SetActive(!value);
    }
    // The button has just gone, so a human waiting for it rolls now. Only a turn that waits
    // rolls: during a roll or a bot's turn this would be a second roll of the same turn.
    if (value && currentStep >= 1 && cycle_.InPhase(ModelPhase::WaitingForRoll) && !handOver_) {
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
    _intersectionRules->checkOther = currentConfig.checkOther;
    _intersectionRules->checkTheir = currentConfig.checkTheir;
    return *_intersectionRules;
}

void PlayerManager::ResetData() {
    StopTurns();
    if (playerScorePanel) {
        playerScorePanel->DeInit();
    }
    if (finishPlayerScorePanel) {
        finishPlayerScorePanel->DeInit();
    }
    cycle_.Restart();
    MirrorCycle();
    InitPlayers();
}

void PlayerManager::InitPlayers() {
    UnbindPanels();
    playerInfos.clear();
    markersShown_.fill(false);
    // Looked up once per match: when the scene has no history, a lookup per turn would scan
    // every component of the scene.
    history_ = Platform::WeakRef<MultiMap::ActionHistory>(MultiMap::ActionHistory::instance());
    const bool fastMatch = fast();
    const int total = fastMatch ? base_total : savedTotal();
    const int split = fastMatch ? base_split : savedSplit();
    InitPlayerTypes(total, split, false);
    SetPlayerColors(fastMatch ? Templates{} : playerTemplatesPresets);
    std::vector<SeatKind> seats;
    for (const auto& player : playerInfos) {
        if (player->type != Type::None) {
            seats.push_back(player->type == Type::Player ? SeatKind::Human : SeatKind::Bot);
        }
    }
    cycle_.SeatPlayers(seats);
    const int countPlayers = cycle_.Seats();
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
        player.Life(Cycle::kStartLives);
        const PlayerTemplate* look = TemplateOf(&player);
        if (look && map && map->layer_markers) {
            map->layer_markers->SetTile(player.spawnPoint.Position(), look->marker);
            markersShown_[static_cast<std::size_t>(i)] = true;
        }
    }
    if (playerScorePanel) {
        playerScorePanel->Init(playerInfos, countPlayers);
        boundPanels_[0] = Platform::WeakRef<PlayerScorePanel>(playerScorePanel);
    }
    if (finishPlayerScorePanel) {
        finishPlayerScorePanel->Init(playerInfos, countPlayers);
        boundPanels_[1] = Platform::WeakRef<PlayerScorePanel>(finishPlayerScorePanel);
    }
    SubscribeMoveSelection();
}

void PlayerManager::UnbindPanels() {
    for (Platform::WeakRef<PlayerScorePanel>& bound : boundPanels_) {
        if (PlayerScorePanel* panel = bound.get()) {
            panel->DeInit();
        }
        bound = {};
    }
}

void PlayerManager::InitPlayerTypes(int total, int split, bool debugCounts) {
    UnbindPanels();
    playerInfos.clear();
    playerInfos.reserve(kSlots);
    std::string line;
    if (debugCounts) {
        line = "Players: ";
    }
    const std::array<Type, kSlots> types = MatchSetup::PlayerTypes(total, split);
    for (int i = 0; i < kSlots; ++i) {
        auto player = std::make_unique<PlayerInfo>();
        player->type = types[static_cast<std::size_t>(i)];
        if (debugCounts) {
            line += std::to_string(i) + ":" + PlayerInfo::TypeName(player->type) + " ";
        }
        playerInfos.push_back(std::move(player));
    }
    if (debugCounts) {
        Platform::Log::Info(line);
    }
}

void PlayerManager::SetPlayerColors(const Templates& templates) {
    // Slots as catalogue indexes: -1 for none; a template outside the catalogue is held too.
    constexpr int kHeldOutside = -2;
    std::vector<int> slots;
    slots.reserve(playerInfos.size());
    for (const auto& player : playerInfos) {
        const auto found =
            std::find(playerTemplates.begin(), playerTemplates.end(), player->playerTemplate);
        slots.push_back(!player->playerTemplate ? -1
                        : found == playerTemplates.end()
                            ? kHeldOutside
                            : static_cast<int>(found - playerTemplates.begin()));
    }
    std::vector<int> presets;
    presets.reserve(templates.size());
    for (const PlayerTemplate* look : templates) {
        presets.push_back(PlayerTemplateScriptable::GetTemplateID(playerTemplates, look));
    }
    const std::vector<int> before = slots;
    Setup().DealTemplates(slots, presets, static_cast<int>(playerTemplates.size()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int id = slots[i];
        if (id != before[i] && id >= 0 && static_cast<std::size_t>(id) < playerTemplates.size()) {
            playerInfos[i]->playerTemplate = playerTemplates[static_cast<std::size_t>(id)];
        }
    }
    for (const auto& player : playerInfos) {
        const PlayerTemplateScriptable* entry = player->playerTemplate;
        player->name = entry ? entry->name : std::string();
        player->sprite =
            entry && !entry->data.tileSkins.empty() ? entry->data.tileSkins.front() : nullptr;
    }
}

void PlayerManager::InitSpawnPoints() {
    playerSpawnPoints = MatchSetup::SpawnPoints(map ? map->mapSize : IntPair{});
}

void PlayerManager::SetPlaces(const std::vector<int>& places) {
    if (playerSpawnPoints.size() < kSlots) {
        InitSpawnPoints();
    }
    const std::vector<int> corners = Setup().Corners(places, CountPlayers());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        playerInfos[i]->spawnPoint = playerSpawnPoints[static_cast<std::size_t>(corners[i])];
    }
}

void PlayerManager::SetPlaces(int count, int templatePositions) {
    SetPlaces(Setup().GetPlaces(count, templatePositions));
}

std::vector<int> PlayerManager::GetPlaces(int count, int templatePositions) {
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
    playerPlaces = places;
    savedPlayerPlaces(places);
}

void PlayerManager::SubscribeMoveSelection() {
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
    return player && player->playerTemplate ? &player->playerTemplate->data : nullptr;
}

PlayerManager::TurnPhase PlayerManager::turnPhase() const {
    if (cycle_.Finished()) {
        return TurnPhase::Finished;
    }
    const PlayerInfo* player = Current();
    const std::optional<ModelPhase> phase = cycle_.Phase();
    if (!phase || !player || (player->type != Type::Bot && player->type != Type::Player)) {
        return TurnPhase::None;
    }
    if (player->type == Type::Bot) {
        return TurnPhase::BotTurn;
    }
    switch (*phase) {
        case ModelPhase::WaitingForRoll:
            return handOver_ ? TurnPhase::HandOver : TurnPhase::WaitingForRoll;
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
    reportedPhase_ = phase;
    reportedID_ = currentID;
    onTurnPhaseChanged.Invoke();
}

void PlayerManager::MirrorCycle() {
    currentStep = cycle_.Step();
    currentID = cycle_.Current();
}

void PlayerManager::SyncCycle() {
    for (int i = 0; i < cycle_.Seats() && static_cast<std::size_t>(i) < playerInfos.size(); ++i) {
        const PlayerInfo& player = *playerInfos[static_cast<std::size_t>(i)];
        cycle_.SetScore(i, player.Score());
        cycle_.SetLives(i, player.Life());
    }
    const bool stalls = currentConfig.clearOther && map;
    cycle_.SetStallEnding(stalls ? stalledRoundsToFinish : 0,
                          map ? map->mapSize.x * map->mapSize.y : 0);
}

void PlayerManager::StopTurns() {
    CancelInvoke(kNextStep);
    cycle_.Stop();
    handOver_ = false;
    NotifyPhase();
}

void PlayerManager::ConfirmHandOver() {
    if (!handOver_ || !cycle_.InPhase(ModelPhase::WaitingForRoll)) {
        return;
    }
    BeginHumanTurn();
}

void PlayerManager::HurryTurn() {
    const PlayerInfo* player = Current();
    if (cycle_.InPhase(ModelPhase::Judged) || cycle_.InPhase(ModelPhase::Skipped)) {
        EndStepDelay();
    } else if (cycle_.InPhase(ModelPhase::Rolling) && player && player->type == Type::Bot) {
        // The bot's roll is a wait like its step delay; the faces it shows are its roll.
        if (DiceManager* dice = DiceManager::instance()) {
            dice->CompleteRoll();
        }
    }
}

void PlayerManager::EndStepDelay() {
    const bool between = cycle_.InPhase(ModelPhase::Judged) || cycle_.InPhase(ModelPhase::Skipped);
    if (!between || !IsInvoking(kNextStep)) {
        return;
    }
    CancelInvoke(kNextStep);
    NextStep();
}

void PlayerManager::NextStep() {
    if (map) {
        map->ClearSelection();
    }
    Enable(ConfirmButton(), false);
    // Quietly: the new turn's own stage follows at once and is the change to report.
    cycle_.BeginTurn();
    handOver_ = false;
    MirrorCycle();
    if (PlayerInfo* player = Current()) {
        if (player->type == Type::Bot) {
            StepBot();
        } else if (player->type == Type::Player) {
            StepPlayer();
        }
    }
    if (playerScorePanel) {
        playerScorePanel->SetCurrentPlayer(currentID);
    }
    NotifyPhase();
}

void PlayerManager::StepPlayer() {
    if (handOverBetweenHumans && cycle_.FollowsHuman()) {
        Enable(DiceButton(), false);
        handOver_ = true;
        NotifyPhase();
        return;
    }
    BeginHumanTurn();
}

void PlayerManager::BeginHumanTurn() {
    handOver_ = false;
    NotifyPhase();
    Enable(DiceButton(), true);
    if (currentConfig.useAutoDices) {
        PlayerDices();
    }
}

void PlayerManager::StepBot() {
    Enable(DiceButton(), false);
    Enable(ConfirmButton(), false);
    RollDice(!currentConfig.useBotDices);
}

void PlayerManager::PlayerDices() {
    const PlayerInfo* player = Current();
    if (!cycle_.InPhase(ModelPhase::WaitingForRoll) || handOver_ || !player ||
        player->type != Type::Player) {
        return;  // one roll per turn, and only a human's turn waits for the button
    }
    Enable(DiceButton(), false);
    RollDice(currentConfig.useFastDices);
}

void PlayerManager::RollDice(bool fastRoll) {
    DiceManager* dice = DiceManager::instance();
    if (!dice) {
        Platform::Log::Error("PlayerManager: no DiceManager in the scene; the turn cannot roll");
        return;
    }
    cycle_.StartRoll(cycle_.TurnNumber());
    NotifyPhase();
    // The roll belongs to this turn only: a result that arrives after a restart or a newer
    // turn is dropped, and so is one for a manager that is gone.
    const Cycle::Turn token = cycle_.TurnNumber();
    Platform::WeakRef<PlayerManager> self(this);
    dice->StartSequence(dice->GoDice(
        currentID,
        [self, token](int id, IntPair dices) {
            PlayerManager* manager = self.get();
            if (manager && manager->cycle_.IsCurrent(token)) {
                manager->GotDices(id, dices);
            }
        },
        fastRoll));
}

void PlayerManager::GotDices(int id, IntPair dices) {
    PlayerInfo* player = Current();
    if (!player || !cycle_.Rolled(cycle_.TurnNumber(), id, {dices.x, dices.y})) {
        return;
    }
    // Quietly: what the roll leads to (placing, a fill, a skip) is the change to report.
    if (player->type == Type::Player) {
        LogHistory(kPlayerRoll, id, &dices);
    } else if (player->type == Type::Bot) {
        LogHistory(kBotRoll, id, &dices);
    }
    PlacePlayer(dices);
    NotifyPhase();
}

void PlayerManager::LogHistory(const std::string& key, int id, const IntPair* dices) {
    MultiMap::ActionHistory* history = history_.get();
    if (!history) {
        return;
    }
    historyValues_.clear();
    historyValues_.push_back(id + 1);
    if (dices) {
        historyValues_.push_back(dices->x);
        historyValues_.push_back(dices->y);
    }
    history->Log(key, historyValues_, true);
}

void PlayerManager::PlacePlayer(IntPair dices) {
    PlayerInfo* player = Current();
    const PlayerTemplate* look = TemplateOf(player);
    // A dropped turn rests between turns with nothing laid, and nothing schedules the next.
    const auto dropTurn = [this] { cycle_.Place(cycle_.TurnNumber()); };
    if (!player || !look || !map) {
        Platform::Log::Error(
            "PlayerManager: PlacePlayer without a current player, template or "
            "board; the turn is dropped");
        dropTurn();
        return;
    }
    const PlayerSpawnPoint& spawn = player->spawnPoint;
    const bool ownsCells =
        AnyCellHolds(map->layer_players, look->tile, map->mapSize, spawn.Position());
    if (ownsCells && !botMind) {
        // Without the search nothing can tell whether a place exists; a skip would cost a life.
        Platform::Log::Error("PlayerManager: no bot search; the turn is dropped");
        dropTurn();
        return;
    }
    const std::vector<CellPos> selection =
        map->AddSelection(spawn.Position(), spawn.Direction(), dices);
    const bool isBot = player->type == Type::Bot;
    if (ownsCells) {
        if (!botMind->CheckAndPlace(look->tile, map->layer_players, map->mapSize, selection,
                                    intersectionRules(), isBot)) {
            SkipStep();
            return;
        }
    } else if (!PrepareCornerPlacement(*player, selection)) {
        SkipStep();
        return;
    }
    if (!isBot) {
        NotifyPhase();  // the human places
        if (currentConfig.useAutoPlace1st && currentStep < CountPlayers()) {
            PlayerConfirm();
            return;
        }
        map->AddMarkers(look->tile, look->marker);
        markersShown_[static_cast<std::size_t>(currentID)] = true;
        CheckPlaceble();
        return;
    }
    FillPlayer();
    CloseTurn();
}

void PlayerManager::CloseTurn() {
    SyncCycle();
    if (cycle_.CloseTurn(cycle_.TurnNumber()) == TurnEnd::Finished) {
        Finish();
        return;
    }
    ScheduleNextStep();
}

bool PlayerManager::PrepareCornerPlacement(PlayerInfo& player,
                                           const std::vector<CellPos>& selection) {
    if (player.type == Type::Bot) {
        return true;  // a bot fills the rectangle as laid at its corner, whatever lies there
    }
    const PlayerTemplate* look = TemplateOf(&player);
    const CellPos corner = player.spawnPoint.Position();
    if (map->layer_markers && map->layer_markers->GetTile(corner) == look->marker) {
        return true;  // the first placement: the spawn marker is still there
    }
    // Every cell has been lost to other players. The rectangle laid at the corner is the only
    // on-board place covering the corner, so it is the one place the player may start again,
    // if the rules allow what lies under it.
    if (selection.empty() || (currentConfig.checkOther && !CheckContainsOtherTiles())) {
        return false;
    }
    if (map->layer_markers) {
        map->layer_markers->SetTile(corner, look->marker);
        markersShown_[static_cast<std::size_t>(currentID)] = true;
    }
    return true;
}

void PlayerManager::CheckPlaceble() {
    const PlayerInfo* player = Current();
    const PlayerTemplate* look = TemplateOf(player);
    // A bot's turn passes through placing within its roll's delivery; only a human's is judged.
    if (!cycle_.InPhase(ModelPhase::Placing) || !player || player->type == Type::Bot || !look ||
        !map) {
        return;  // drags outside a human's placement judge nothing
    }
    bool legal = map->CheckSelectionContains(look->marker, map->layer_markers);
    if (legal && currentConfig.checkOther && !CheckContainsOtherTiles()) {
        legal = false;
    }
    if (legal && currentConfig.checkTheir && !CheckContainsTheirTiles()) {
        legal = false;
    }
    map->SetSelectionLegal(legal);
    map->ShowSelectionGain(true, map->SelectionGain(look->tile, currentConfig.replaceOther));
    Enable(ConfirmButton(), legal);
}

bool PlayerManager::CheckContainsOtherTiles() const {
    if (!map) {
        return true;
    }
    for (std::size_t i = 0; i < playerInfos.size(); ++i) {
        const PlayerInfo* other = playerInfos[i].get();
        if (static_cast<int>(i) == currentID || other->type == Type::None) {
            continue;
        }
        const PlayerTemplate* look = TemplateOf(other);
        if (look && map->CheckSelectionContains(look->tile, map->layer_players)) {
            return false;
        }
    }
    return true;
}

bool PlayerManager::CheckContainsTheirTiles() const {
    const PlayerTemplate* look = TemplateOf(Current());
    return !map || !look || !map->CheckSelectionContains(look->tile, map->layer_players);
}

void PlayerManager::PlayerConfirm() {
    const PlayerInfo* player = Current();
    if (!cycle_.InPhase(ModelPhase::Placing) || !player || player->type != Type::Player) {
        return;
    }
    Enable(ConfirmButton(), false);
    FillPlayer();
    CloseTurn();
}

void PlayerManager::FillPlayer() {
    PlayerInfo* player = Current();
    const PlayerTemplate* look = TemplateOf(player);
    if (!look || !map) {
        return;
    }
    cycle_.Place(cycle_.TurnNumber());
    NotifyPhase();
    map->FillPlayerSelection(look->tile, currentConfig.clearOther, currentConfig.replaceOther);
    // Only a player with markers on the board has any to clear: a bot after its first fill
    // has none, and the scan would be wasted.
    bool& shown = markersShown_[static_cast<std::size_t>(currentID)];
    if (shown) {
        map->ClearMarkers(look->marker);
        shown = false;
    }
    player->Score(map->GetCountByBase(look->tile, map->layer_players));
    if (currentConfig.clearOther || currentConfig.replaceOther) {
        RecountScores();
    }
}

void PlayerManager::RecountScores() {
    // Cells cleared or taken from other players change their scores too; only changed ones
    // are set, so the panels hear of real changes.
    for (std::size_t i = 0; i < playerInfos.size(); ++i) {
        PlayerInfo& other = *playerInfos[i];
        const PlayerTemplate* look = TemplateOf(&other);
        if (static_cast<int>(i) == currentID || other.type == Type::None || !look) {
            continue;
        }
        const int count = map->GetCountByBase(look->tile, map->layer_players);
        if (count != other.Score()) {
            other.Score(count);
        }
    }
}

void PlayerManager::ScheduleNextStep() {
    NotifyPhase();
    const Cycle::Turn token = cycle_.TurnNumber();
    Invoke(kNextStep, GetPlayerDelay(), [this, token] {
        if (cycle_.IsCurrent(token)) {
            NextStep();
        }
    });
}

void PlayerManager::SkipStep() {
    PlayerInfo* player = Current();
    if (!player) {
        return;
    }
    SyncCycle();  // the lives as the slots hold them
    const bool skipped = cycle_.Skip(cycle_.TurnNumber());
    NotifyPhase();
    if (player->type == Type::Bot) {
        LogHistory(kBotSkip, currentID, nullptr);
    } else if (player->type == Type::Player) {
        LogHistory(kPlayerSkip, currentID, nullptr);
    }
    player->Life(player->Life() - 1);
    SyncCycle();
    const bool goesOn =
        skipped ? cycle_.CloseTurn(cycle_.TurnNumber()) == TurnEnd::Continue : player->Life() > 0;
    if (goesOn) {
        NextStep();
    } else {
        Finish();
    }
}

void PlayerManager::Finish() {
    if (map) {
        map->ClearSelection();
    }
    CancelInvoke(kNextStep);
    cycle_.Finish();
    handOver_ = false;
    NotifyPhase();
    Enable(DiceButton(), false);
    Enable(ConfirmButton(), false);
    onFinish.Invoke();
}

float PlayerManager::GetPlayerDelay() const {
    return currentConfig.usePlayerStepDelay ? stepDelay : kNoStepDelay;
}

}  // namespace Orvel::Game::ZoneControl
