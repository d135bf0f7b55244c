#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BotMindManager.h"
#include "core/ui/PlatformRandomSource.h"
#include "match/MatchSettings.h"
#include "match/MatchSetup.h"
#include "match/MatchTurns.h"
#include "match/PlayerInfo.h"
#include "match/PlayerSpawnPoint.h"
#include "match/PlayerTemplate.h"
#include "match/PlayerTemplateScriptable.h"
#include "model/BotLevel.h"
#include "model/MatchRules.h"
#include "model/MatchState.h"
#include "model/TurnCycle.h"
#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Orvel::MultiMap {
class ActionHistory;
class MapManager;
}  // namespace Orvel::MultiMap

namespace Orvel::ScreenSystem {
class BaseScreen;
}

namespace Orvel::Game::ZoneControl {

class GameConfigSelector;
class PlayerScorePanel;
class PlayerTemplateList;

// The players and rules of a match and its turn cycle, as a component over plain parts: the
// stored settings (MatchSettings), the set-up of the four slots (MatchSetup, made into slots by
// PlayerSlots) and the turn machine (TurnCycle), driven by MatchTurns through the scene's
// dice, buttons, panels, history and step delays, with the board side of a turn (TurnBoard)
// asked of the board's model Board.
// A turn: roll, rectangle at the corner, judge / drag / confirm for humans, placement at once
// for bots, skips that cost a life, and the end of the match when a player runs out of lives.
//
// NOTE: a turn has exactly one roll, and nothing of a match survives the next StartGame or
// ResetGame: both stop the dice, and a roll result or a scheduled next turn that belongs to an
// older turn is dropped.
class PlayerManager : public Platform::Component {
public:
    using PlayerInfo = ZoneControl::PlayerInfo;
    using PlayerSpawnPoint = ZoneControl::PlayerSpawnPoint;
    using CellPos = Platform::CellPos;
    using IntPair = Platform::IntPair;
    using Templates = std::vector<const PlayerTemplate*>;

    // Rule and timing flags of the match. The first four follow the stored settings.
    struct GameModeConfig {
        bool usePlayerStepDelay = true;
        bool useBotDices = true;
        bool useAutoDices = false;
        bool useFastDices = false;
        bool useAutoPlace1st = false;
        bool checkOther = false;
        bool checkTheir = false;
        bool moveBySelectionOrNot = false;  // read by nothing
        bool clearOther = false;
        bool replaceOther = false;
        bool cornerTouch = false;
        bool lastStanding = false;
        bool fullBoardEnds = false;

        // The rule flags as the match model holds them, and back.
        ::ZoneControl::Model::MatchRules Rules() const {
            return {checkOther,      checkTheir,  clearOther,   replaceOther,
                    useAutoPlace1st, cornerTouch, lastStanding, fullBoardEnds};
        }
        void SetRules(const ::ZoneControl::Model::MatchRules& rules) {
            checkOther = rules.checkOther;
            checkTheir = rules.checkTheir;
            clearOther = rules.clearOther;
            replaceOther = rules.replaceOther;
            useAutoPlace1st = rules.useAutoPlace1st;
            cornerTouch = rules.cornerTouch;
            lastStanding = rules.lastStanding;
            fullBoardEnds = rules.fullBoardEnds;
        }
    };

    PlayerManager() = default;
    // A copy (a cloned scene object) keeps the scene's settings and references, not the match.
    PlayerManager(const PlayerManager& other);

    std::vector<std::unique_ptr<PlayerInfo>> playerInfos;
    GameModeConfig currentConfig;
    float stepDelay = 1.0f;
    int base_total = 2;
    int base_split = 1;
    // Templates and corners chosen on the configuration screen; none until it is applied.
    Templates playerTemplatesPresets;
    std::optional<std::vector<int>> playerPlaces;
    // Per player slot, how strongly a bot there plays; missing entries are Easy.
    std::vector<::ZoneControl::Model::BotLevel> botLevels;
    ::ZoneControl::Model::BotLevel BotLevelOf(int slot) const;
    MultiMap::MapManager* map = nullptr;
    MultiMap::BotMindManager* botMind = nullptr;
    PlayerScorePanel* playerScorePanel = nullptr;        // optional
    PlayerScorePanel* finishPlayerScorePanel = nullptr;  // optional
    PlayerTemplateList* playerTemplateList = nullptr;    // optional
    GameConfigSelector* configSelector = nullptr;        // optional
    ScreenSystem::BaseScreen* skipPopUp = nullptr;       // read by nothing
    int currentStep = 0;
    int currentID = -1;
    // With clearOther nobody need ever lose a life, as every placement may clear cells it
    // does not keep. So under that rule the match also ends, ranked as usual, after this many
    // whole rounds in which the board's free cells never fell below their lowest count so far.
    // Every other rule makes each turn take a free cell or cost a life. 0: no such ending.
    int stalledRoundsToFinish = 4;
    // The template catalogue; a template is stored by its index here.
    PlayerTemplateScriptable::Catalogue playerTemplates;
    // Whether a random draw may give the catalogue entry (the shop's looks only once bought);
    // unset: every entry may be drawn.
    std::function<bool(int templateId)> templateDrawable;
    Platform::EventHook<> onFinish;

    bool fast() const { return fast_; }
    void fast(bool value) { fast_ = value; }

    int CountPlayers() const { return turns_.cycle().Seats(); }
    // The playing slots best first, as the turn cycle ranks them (the rules' ranking).
    std::vector<int> Ranking() const;
    // The rules handed to the bot search, copied from `currentConfig` on every read.
    const MultiMap::BotMindManager::IntersectionRules& intersectionRules();

    // Stored settings (read from the store on every get).
    bool configAnimations() const { return Settings().configAnimations(); }
    void configAnimations(bool value);
    bool configAutoDices() const { return Settings().configAutoDices(); }
    void configAutoDices(bool value);
    bool configDelays() const { return Settings().configDelays(); }
    void configDelays(bool value);
    bool configAnimationBack() const { return Settings().configAnimationBack(); }
    void configAnimationBack(bool value);
    bool configPlacementHint() const { return Settings().configPlacementHint(); }
    bool configAllowUndo() const { return Settings().configAllowUndo(); }

    // Stored configuration. NOTE: a stored count outside 2..4 players (0..4 humans), a template
    // index the catalogue does not hold (or one given twice), and a places list that does not
    // give one distinct corner 0..3 to each of `savedTotal` players read as their defaults or
    // as none, with one warning line each.
    int savedTotal() const { return Settings().savedTotal(); }
    void savedTotal(int value) { Settings().savedTotal(value); }
    int savedSplit() const { return Settings().savedSplit(); }
    void savedSplit(int value) { Settings().savedSplit(value); }
    Templates savedPlayerTemplates() const { return Settings().savedPlayerTemplates(); }
    void savedPlayerTemplates(const Templates& value) { Settings().savedPlayerTemplates(value); }
    std::vector<int> savedPlayerPlaces() const { return Settings().savedPlayerPlaces(); }
    // Both callers assign the list to `playerPlaces` first; the argument is what they meant.
    void savedPlayerPlaces(const std::vector<int>& value) {
        Settings().savedPlayerPlaces(playerPlaces ? *playerPlaces : value);
    }

    // Match set-up.
    void ResetData();
    void InitPlayers();
    void InitPlayerTypes(int total, int split, bool debugCounts);
    // An empty list gives every slot a drawn template.
    void SetPlayerColors(const Templates& templates);
    void InitSpawnPoints();
    // None (empty) or a list that does not fit the players deals a random preset.
    void SetPlaces(const std::vector<int>& places);
    void SetPlaces(int countPlayers, int templatePositions);
    // The corner of every player for a count and a preset number (-1 draws one); empty for a
    // count or preset the table does not hold.
    static std::vector<int> GetPlaces(int countPlayers, int templatePositions);
    void SetPlayers(int total, int split);
    void SetPlayerColorsPreset(const Templates& templates);
    void SetPlacesPresets(const std::vector<int>& places);

    // Turn cycle.
    void NextStep();
    void StepPlayer();
    void StepBot();
    // The roll button: rolls for the current human, once per turn.
    void PlayerDices();
    // The roll's result for slot `id`; ignored unless it is the current turn's only roll.
    void GotDices(int id, IntPair dices);
    void PlacePlayer(IntPair dices);
    void CheckPlaceble();
    bool CheckContainsOtherTiles() const;
    bool CheckContainsTheirTiles() const;
    // The confirm button: places the current human's rectangle.
    void PlayerConfirm();
    void FillPlayer();
    void SkipStep();
    void Finish();
    float GetPlayerDelay() const;
    // Drops the match in progress: no scheduled turn, no roll result and no button of it acts
    // any more. StartGame and ResetGame call it.
    void StopTurns();

    // Where the current turn stands, for the interface's cues.
    enum class TurnPhase : std::int32_t {
        None = 0,            // no match running (before the first start, after a stop)
        HandOver = 1,        // a human's turn waits for the device to be passed on
        WaitingForRoll = 2,  // a human's turn waits for the roll button
        Rolling = 3,         // a human's roll is in flight
        Placing = 4,         // a human drags and confirms the rectangle
        BotTurn = 5,         // a bot rolls, searches or waits its step delay
        BetweenTurns = 6,    // the step delay after a human's placement or skip
        Finished = 7,        // the match has ended
        // Older names of the same phases.
        Idle = None,
        WaitingRoll = WaitingForRoll,
        Placed = BetweenTurns,
    };
    TurnPhase turnPhase() const;
    // Invoked after every change of turnPhase(), and when a new turn starts in the same phase.
    Platform::EventHook<> onTurnPhaseChanged;
    // Off by default (the described game): when on, a human's turn that follows another
    // human's turn waits in HandOver until ConfirmHandOver() before its roll.
    bool handOverBetweenHumans = false;
    void ConfirmHandOver();
    // Ends the pause before the next turn at once (a tap on the board during a bot's step
    // delay); does nothing when no such pause runs.
    void EndStepDelay();
    // Whether the current turn's roll is in flight (a human's or a bot's).
    bool RollInFlight() const {
        return turns_.cycle().InPhase(::ZoneControl::Model::TurnPhase::Rolling);
    }
    // A press on the board: ends the step delay, or a bot's roll, at once. Never acts while a
    // human rolls or places. The board's presses reach it without the scene's help.
    void HurryTurn();
    const std::vector<PlayerSpawnPoint>& PlayerSpawnPoints() const { return playerSpawnPoints; }

    // Resume. Off by default: when on, the unfinished match is written to the store
    // (MatchRecord) after every roll result, placement and skip, and the record is removed when
    // the match ends or is dropped (a new match, leaving it); a scene that merely goes keeps it.
    bool saveMatch = false;
    // After every write of the record: the store holds it when this runs.
    Platform::EventHook<> onMatchSaved;
    // The match in progress as the model holds it; none when no match runs or it has ended.
    std::optional<::ZoneControl::Model::MatchState> CaptureMatch() const;
    // Replaces whatever runs by `state` without playing on; the reason when the scene cannot
    // hold it (nothing changes then), empty on success.
    std::string RestoreMatch(const ::ZoneControl::Model::MatchState& state);
    // Plays on from a restored state: a bot's turn plays, a human's waits for the same roll or
    // its placement, a closed turn leads to the next.
    void ContinueMatch();
    // RestoreMatch, then ContinueMatch; false when the state could not be restored.
    bool ResumeMatch(const ::ZoneControl::Model::MatchState& state);

    // Undo (with configAllowUndo): the match as it was just before the last human placement,
    // bot turns since included, with the same roll. One step; none once the match has ended.
    // The history drops the undone entries, and the phase is announced even when it is the
    // same as before, so everything that follows the turn shows the restored one.
    bool CanUndo() const { return undoPoint_.has_value(); }
    bool Undo();
    // After every change of CanUndo().
    Platform::EventHook<> onUndoChanged;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    friend class MatchTurns;
    friend class MatchResume;

    // The moments of a match that the record follows: written, or removed.
    void RecordMatch();
    void ForgetMatch();
    void SetUndoPoint(std::optional<::ZoneControl::Model::MatchState> point);

    PlayerInfo* Current() const;
    const PlayerTemplate* TemplateOf(const PlayerInfo* player) const;
    MatchSettings Settings() const {
        return MatchSettings(playerTemplates, base_total, base_split);
    }
    MatchSetup Setup() { return MatchSetup(random_); }
    void SubscribeMoveSelection();
    // Unbinds the panels bound to the current slots, those that still exist.
    void UnbindPanels();
    // Mirrors the cycle's step and seat into the public fields.
    void MirrorCycle();
    void NotifyPhase();

    std::vector<PlayerSpawnPoint> playerSpawnPoints;
    std::optional<MultiMap::BotMindManager::IntersectionRules> _intersectionRules;
    bool fast_ = false;
    Core::Helps::PlatformRandomSource random_;
    // The turn machine and what drives it; turnPhase() adds the hand-over, bots' turns and
    // the scene's slots.
    MatchTurns turns_{*this};

    TurnPhase reportedPhase_ = TurnPhase::None;
    int reportedID_ = -1;
    Platform::WeakRef<MultiMap::MapManager> subscribedMap_;
    Platform::EventHook<>::ListenerId moveListener_ = 0;
    Platform::EventHook<>::ListenerId pressListener_ = 0;
    // The playing and finish panels bound to `playerInfos`.
    std::array<Platform::WeakRef<PlayerScorePanel>, 2> boundPanels_;
    std::optional<::ZoneControl::Model::MatchState> undoPoint_;
    // How many history entries there were at the undo point: later ones are taken back too.
    std::size_t undoHistoryEntries_ = 0;
    // What the newest entry told of its gain then (none for a roll not yet placed).
    std::optional<int> undoNewestGain_;
};

}  // namespace Orvel::Game::ZoneControl
