#include "match/PlayerManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include "board/ActionHistory.h"
#include "board/MapManager.h"
#include "core/PlayerData.h"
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
#include "platform/Random.h"
#include "platform/TileLayer.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Core::PlayerData;
using Platform::CellPos;
using Platform::IntPair;
using Platform::TileRef;
using Type = PlayerInfo::Type;

constexpr int kSlots = 4;
constexpr int kStartLives = 3;
constexpr char kListSeparator = ':';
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
      playerTemplates(other.playerTemplates),
      onFinish(other.onFinish),
      onTurnPhaseChanged(other.onTurnPhaseChanged),
      handOverBetweenHumans(other.handOverBetweenHumans),
      stalledRoundsToFinish(other.stalledRoundsToFinish),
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
    ++turnToken_;
    stage_ = Stage::Idle;
    finished_ = false;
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

bool PlayerManager::configAnimations() const {
    return PlayerData::GetBool(PlayerData::Keys::configAnimations, true);
}

void PlayerManager::configAnimations(bool value) {
    PlayerData::SetBool(PlayerData::Keys::configAnimations, value);
    currentConfig.useFastDices = !value;
    currentConfig.useBotDices = value;
}

bool PlayerManager::configAutoDices() const {
    return PlayerData::GetBool(PlayerData::Keys::configAutoDices, true);
}

void PlayerManager::configAutoDices(bool value) {
    PlayerData::SetBool(PlayerData::Keys::configAutoDices, value);
    currentConfig.useAutoDices = value;
    if (Platform::Button* button = DiceButton(); button && button->gameObject()) {
        button->gameObject()->SetActive(!value);
    }
    // The button has just gone, so a human waiting for it rolls now. Only a turn that waits
    // rolls: during a roll or a bot's turn this would be a second roll of the same turn.
    if (value && currentStep >= 1 && stage_ == Stage::WaitingRoll) {
        PlayerDices();
    }
}

bool PlayerManager::configDelays() const {
    return PlayerData::GetBool(PlayerData::Keys::configDelays, true);
}

void PlayerManager::configDelays(bool value) {
    PlayerData::SetBool(PlayerData::Keys::configDelays, value);
    currentConfig.usePlayerStepDelay = value;
}

bool PlayerManager::configAnimationBack() const {
    return PlayerData::GetBool(PlayerData::Keys::configAnimationBack, true);
}

void PlayerManager::configAnimationBack(bool value) {
    PlayerData::SetBool(PlayerData::Keys::configAnimationBack, value);
    if (Core::ThemeSystem::ThemeManager* themes = Core::ThemeSystem::ThemeManager::instance()) {
        themes->AnimationBackSetActive(value);
    }
}

// ---------------------------------------------------------------------------------------------
// Stored configuration

int PlayerManager::savedTotal() const {
    const int stored = PlayerData::GetInt(PlayerData::Keys::savedTotal, base_total);
    if (stored == base_total || (stored >= 2 && stored <= kSlots)) {
        return stored;
    }
    Platform::Log::Warning("PlayerManager: stored savedTotal " + std::to_string(stored) +
                           " is not a player count of 2 to 4; using " + std::to_string(base_total));
    return base_total;
}

void PlayerManager::savedTotal(int value) {
    PlayerData::SetInt(PlayerData::Keys::savedTotal, value);
}

int PlayerManager::savedSplit() const {
    const int stored = PlayerData::GetInt(PlayerData::Keys::savedSplit, base_split);
    if (stored == base_split || (stored >= 0 && stored <= kSlots)) {
        return stored;
    }
    Platform::Log::Warning("PlayerManager: stored savedSplit " + std::to_string(stored) +
                           " is not a human count of 0 to 4; using " + std::to_string(base_split));
    return base_split;
}

void PlayerManager::savedSplit(int value) {
    PlayerData::SetInt(PlayerData::Keys::savedSplit, value);
}

PlayerManager::Templates PlayerManager::savedPlayerTemplates() const {
    std::vector<int> ids = PlayerData::GetListInt(PlayerData::Keys::savedPlayerTemplates,
                                                  "-1:-1:-1:-1", kListSeparator);
    // An index the catalogue does not hold (a changed catalogue or a damaged store), or one
    // already given to an earlier player, would put a wrong or shared template on the board.
    bool replaced = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        if (id == -1) {
            continue;
        }
        const bool inside = id >= 0 && static_cast<std::size_t>(id) < playerTemplates.size() &&
                            playerTemplates[static_cast<std::size_t>(id)];
        const bool repeated = std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i),
                                        id) != ids.begin() + static_cast<std::ptrdiff_t>(i);
        if (!inside || repeated) {
            ids[i] = -1;
            replaced = true;
        }
    }
    if (replaced) {
        Platform::Log::Warning(
            "PlayerManager: stored savedPlayerTemplates \"" +
            PlayerData::GetString(PlayerData::Keys::savedPlayerTemplates, "") +
            "\" holds template indexes outside the catalogue or repeated; reading them as none");
    }
    return PlayerTemplateScriptable::GetPlayerTemplateArray(playerTemplates, ids);
}

void PlayerManager::savedPlayerTemplates(const Templates& value) {
    PlayerData::SetListInt(
        PlayerData::Keys::savedPlayerTemplates,
        PlayerTemplateScriptable::GetPlayerTemplateListInt(playerTemplates, value), kListSeparator);
}

std::vector<int> PlayerManager::savedPlayerPlaces() const {
    std::vector<int> places =
        PlayerData::GetListInt(PlayerData::Keys::savedPlayerPlaces, "0:2", kListSeparator);
    const int total = savedTotal();
    if (PlacesFit(places, total)) {
        return places;
    }
    Platform::Log::Warning("PlayerManager: stored savedPlayerPlaces \"" +
                           PlayerData::GetStringByListInt(places, kListSeparator) +
                           "\" does not give one distinct corner 0 to 3 to each of " +
                           std::to_string(total) + " players; reading it as none");
    return {};
}

void PlayerManager::savedPlayerPlaces(const std::vector<int>& value) {
    // Both callers assign the list to `playerPlaces` first; the argument is what they meant.
    PlayerData::SetListInt(PlayerData::Keys::savedPlayerPlaces,
                           playerPlaces ? *playerPlaces : value, kListSeparator);
}

bool PlayerManager::PlacesFit(const std::vector<int>& places, int count) const {
    if (count < 1 || static_cast<int>(places.size()) < count) {
        return false;
    }
    std::array<bool, kSlots> taken{};
    for (int i = 0; i < count; ++i) {
        const int place = places[static_cast<std::size_t>(i)];
        if (place < 0 || place >= kSlots || taken[static_cast<std::size_t>(place)]) {
            return false;
        }
        taken[static_cast<std::size_t>(place)] = true;
    }
    return true;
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
    currentStep = 0;
    currentID = -1;
    lowestFree_ = std::numeric_limits<int>::max();
    turnsWithoutLow_ = 0;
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
    countPlayers = static_cast<int>(
        std::count_if(playerInfos.begin(), playerInfos.end(),
                      [](const auto& player) { return player->type != Type::None; }));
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
        player.Life(kStartLives);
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
    for (int i = 0; i < kSlots; ++i) {
        auto player = std::make_unique<PlayerInfo>();
        player->type = i >= total ? Type::None : (i < split ? Type::Player : Type::Bot);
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
    randomTemplates.emplace(static_cast<int>(playerTemplates.size()));
    for (std::size_t i = 0; i < playerInfos.size() && i < templates.size(); ++i) {
        if (!templates[i]) {
            continue;
        }
        const int id = PlayerTemplateScriptable::GetTemplateID(playerTemplates, templates[i]);
        if (id < 0) {
            continue;  // not a catalogue template: the slot draws one
        }
        auto& used = randomTemplates->used;
        if (std::find(used.begin(), used.end(), id) != used.end()) {
            // Two players would be one on the board; the later slot draws instead.
            Platform::Log::Warning("PlayerManager: template " + std::to_string(id) +
                                   " is preset for two players; slot " + std::to_string(i) +
                                   " draws another");
            continue;
        }
        playerInfos[i]->playerTemplate = playerTemplates[static_cast<std::size_t>(id)];
        used.push_back(id);
    }
    for (const auto& player : playerInfos) {
        if (!player->playerTemplate) {
            const int id = randomTemplates->GetUniqID();
            if (id >= 0 && static_cast<std::size_t>(id) < playerTemplates.size()) {
                player->playerTemplate = playerTemplates[static_cast<std::size_t>(id)];
            }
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
    const IntPair size = map ? map->mapSize : IntPair{};
    playerSpawnPoints.clear();
    playerSpawnPoints.reserve(kSlots);
    playerSpawnPoints.emplace_back(CellPos{0, 0, 0}, size);
    playerSpawnPoints.emplace_back(CellPos{0, size.y - 1, 0}, size);
    playerSpawnPoints.emplace_back(CellPos{size.x - 1, size.y - 1, 0}, size);
    playerSpawnPoints.emplace_back(CellPos{size.x - 1, 0, 0}, size);
}

void PlayerManager::SetPlaces(const std::vector<int>& places) {
    if (playerSpawnPoints.size() < kSlots) {
        InitSpawnPoints();
    }
    if (!places.empty() && PlacesFit(places, countPlayers)) {
        for (int i = 0; i < countPlayers; ++i) {
            playerInfos[static_cast<std::size_t>(i)]->spawnPoint =
                playerSpawnPoints[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])];
        }
        return;
    }
    if (!places.empty()) {
        Platform::Log::Warning("PlayerManager: places \"" +
                               PlayerData::GetStringByListInt(places, kListSeparator) +
                               "\" do not give one distinct corner 0 to 3 to each of " +
                               std::to_string(countPlayers) + " players; drawing a preset");
    }
    randomPlaces.emplace(0, GetPlaces(countPlayers, -1));
    for (int i = 0; i < countPlayers; ++i) {
        int place = randomPlaces->GetUniqID();
        if (place < 0 || place >= kSlots) {
            place = i % kSlots;  // no preset for this count: corners in index order
        }
        playerInfos[static_cast<std::size_t>(i)]->spawnPoint =
            playerSpawnPoints[static_cast<std::size_t>(place)];
    }
}

void PlayerManager::SetPlaces(int count, int templatePositions) {
    std::vector<int> places = GetPlaces(count, templatePositions);
    randomPlaces.emplace(static_cast<int>(places.size()), places);
    SetPlaces(places);
}

std::vector<int> PlayerManager::GetPlaces(int count, int templatePositions) {
    if (templatePositions == -1) {
        if (count == 2) {
            templatePositions = Platform::Random::Range(0, 2);
        } else if (count == 3) {
            templatePositions = Platform::Random::Range(0, 4);
        }
    }
    switch (count) {
        case 2:
            if (templatePositions == 0) {
                return {0, 2};
            }
            if (templatePositions == 1) {
                return {1, 3};
            }
            return {};
        case 3:
            if (templatePositions >= 0 && templatePositions <= 3) {
                std::vector<int> places;
                for (int k = 0; k < 3; ++k) {
                    places.push_back((templatePositions + k) % kSlots);
                }
                return places;
            }
            return {};
        case 4:
            return {0, 1, 2, 3};
        default:
            return {};
    }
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
    if (finished_) {
        return TurnPhase::Finished;
    }
    const PlayerInfo* player = Current();
    if (stage_ == Stage::Idle || !player) {
        return TurnPhase::None;
    }
    if (player->type == Type::Bot) {
        return TurnPhase::BotTurn;
    }
    switch (stage_) {
        case Stage::HandOver:
            return TurnPhase::HandOver;
        case Stage::WaitingRoll:
            return TurnPhase::WaitingForRoll;
        case Stage::Rolling:
            return TurnPhase::Rolling;
        case Stage::Placing:
            return TurnPhase::Placing;
        case Stage::Placed:
            return TurnPhase::BetweenTurns;
        case Stage::Idle:
            break;
    }
    return TurnPhase::None;
}

void PlayerManager::SetStage(Stage stage) {
    stage_ = stage;
    NotifyPhase();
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

void PlayerManager::StopTurns() {
    CancelInvoke(kNextStep);
    ++turnToken_;
    finished_ = false;
    lastTurnHuman_ = false;
    SetStage(Stage::Idle);
}

void PlayerManager::ConfirmHandOver() {
    if (stage_ != Stage::HandOver) {
        return;
    }
    BeginHumanTurn();
}

void PlayerManager::HurryTurn() {
    const PlayerInfo* player = Current();
    if (stage_ == Stage::Placed) {
        EndStepDelay();
    } else if (stage_ == Stage::Rolling && player && player->type == Type::Bot) {
        // The bot's roll is a wait like its step delay; the faces it shows are its roll.
        if (DiceManager* dice = DiceManager::instance()) {
            dice->CompleteRoll();
        }
    }
}

void PlayerManager::EndStepDelay() {
    if (stage_ != Stage::Placed || !IsInvoking(kNextStep)) {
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
    const PlayerInfo* previous = Current();
    lastTurnHuman_ = currentStep > 0 && previous && previous->type == Type::Player;
    ++currentStep;
    ++currentID;
    if (currentID >= countPlayers) {
        currentID = 0;
    }
    ++turnToken_;
    // Quietly: the new turn's own stage follows at once and is the change to report.
    stage_ = Stage::Idle;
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
    if (handOverBetweenHumans && lastTurnHuman_) {
        Enable(DiceButton(), false);
        SetStage(Stage::HandOver);
        return;
    }
    BeginHumanTurn();
}

void PlayerManager::BeginHumanTurn() {
    SetStage(Stage::WaitingRoll);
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
    if (stage_ != Stage::WaitingRoll || !player || player->type != Type::Player) {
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
    SetStage(Stage::Rolling);
    // The roll belongs to this turn only: a result that arrives after a restart or a newer
    // turn is dropped, and so is one for a manager that is gone.
    const std::uint64_t token = turnToken_;
    Platform::WeakRef<PlayerManager> self(this);
    dice->StartSequence(dice->GoDice(
        currentID,
        [self, token](int id, IntPair dices) {
            PlayerManager* manager = self.get();
            if (manager && manager->turnToken_ == token) {
                manager->GotDices(id, dices);
            }
        },
        fastRoll));
}

void PlayerManager::GotDices(int id, IntPair dices) {
    PlayerInfo* player = Current();
    if (stage_ != Stage::Rolling || id != currentID || !player) {
        return;
    }
    // Quietly: what the roll leads to (placing, a fill, a skip) is the change to report.
    stage_ = Stage::Placed;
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
    if (!player || !look || !map) {
        Platform::Log::Error(
            "PlayerManager: PlacePlayer without a current player, template or "
            "board; the turn is dropped");
        return;
    }
    const PlayerSpawnPoint& spawn = player->spawnPoint;
    const bool ownsCells =
        AnyCellHolds(map->layer_players, look->tile, map->mapSize, spawn.Position());
    if (ownsCells && !botMind) {
        // Without the search nothing can tell whether a place exists; a skip would cost a life.
        Platform::Log::Error("PlayerManager: no bot search; the turn is dropped");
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
        SetStage(Stage::Placing);
        if (currentConfig.useAutoPlace1st && currentStep < countPlayers) {
            PlayerConfirm();
            return;
        }
        map->AddMarkers(look->tile, look->marker);
        markersShown_[static_cast<std::size_t>(currentID)] = true;
        CheckPlaceble();
        return;
    }
    FillPlayer();
    if (StalledOut()) {
        Finish();
        return;
    }
    ScheduleNextStep();
}

bool PlayerManager::StalledOut() {
    if (!currentConfig.clearOther || stalledRoundsToFinish <= 0 || !map) {
        return false;
    }
    int owned = 0;
    for (const auto& player : playerInfos) {
        owned += player->type != Type::None ? player->Score() : 0;
    }
    const int free = map->mapSize.x * map->mapSize.y - owned;
    if (free < lowestFree_) {
        lowestFree_ = free;
        turnsWithoutLow_ = 0;
        return false;
    }
    ++turnsWithoutLow_;
    return turnsWithoutLow_ >= stalledRoundsToFinish * countPlayers;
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
    if (stage_ != Stage::Placing || !look || !map) {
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
    if (stage_ != Stage::Placing || !player || player->type != Type::Player) {
        return;
    }
    Enable(ConfirmButton(), false);
    FillPlayer();
    if (StalledOut()) {
        Finish();
        return;
    }
    ScheduleNextStep();
}

void PlayerManager::FillPlayer() {
    PlayerInfo* player = Current();
    const PlayerTemplate* look = TemplateOf(player);
    if (!look || !map) {
        return;
    }
    SetStage(Stage::Placed);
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
    SetStage(Stage::Placed);
    const std::uint64_t token = turnToken_;
    Invoke(kNextStep, GetPlayerDelay(), [this, token] {
        if (turnToken_ == token) {
            NextStep();
        }
    });
}

void PlayerManager::SkipStep() {
    PlayerInfo* player = Current();
    if (!player) {
        return;
    }
    SetStage(Stage::Placed);
    if (player->type == Type::Bot) {
        LogHistory(kBotSkip, currentID, nullptr);
    } else if (player->type == Type::Player) {
        LogHistory(kPlayerSkip, currentID, nullptr);
    }
    player->Life(player->Life() - 1);
    if (player->Life() > 0 && !StalledOut()) {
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
    ++turnToken_;
    stage_ = Stage::Idle;
    lastTurnHuman_ = false;
    finished_ = true;
    NotifyPhase();
    Enable(DiceButton(), false);
    Enable(ConfirmButton(), false);
    onFinish.Invoke();
}

float PlayerManager::GetPlayerDelay() const {
    return currentConfig.usePlayerStepDelay ? stepDelay : kNoStepDelay;
}

}  // namespace Orvel::Game::ZoneControl
