#pragma once

#include <string>
#include <vector>

#include "match/TurnBoard.h"
#include "model/TurnCycle.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Orvel::MultiMap {
class ActionHistory;
}

namespace Platform {
class Button;
}

namespace Orvel::Game::ZoneControl {

class PlayerManager;

// The turns of a match in the scene: the model's TurnCycle driven by the dice, the buttons,
// the board, the history and the step delays of its PlayerManager, whose turn operations
// (described there) come here. Each turn: the roll, then at once a bot's placement or a
// human's rectangle to judge, drag and confirm, a skip that costs a life, and the next turn
// after the step delay or the end of the match.
class MatchTurns {
public:
    using Cycle = ::ZoneControl::Model::TurnCycle;
    using CellList = std::vector<Platform::CellPos>;

    // The name of the scheduled next turn among the owner's invokes.
    static const std::string kNextStep;

    explicit MatchTurns(PlayerManager& owner) : owner_(owner) {}
    MatchTurns(const MatchTurns&) = delete;
    MatchTurns& operator=(const MatchTurns&) = delete;

    const Cycle& cycle() const { return cycle_; }
    Cycle& cycle() { return cycle_; }
    bool handOver() const { return handOver_; }
    TurnBoard& board() { return turnBoard_; }

    // Quietly drops the match in progress (no scheduled turn, no phase, no hand-over).
    void Drop();
    // A new match's slots: no markers, and the scene's history looked up.
    void NewMatch();

    void StopTurns();
    void ConfirmHandOver();
    void HurryTurn();
    void EndStepDelay();
    void NextStep();
    void StepPlayer();
    void StepBot();
    void PlayerDices();
    void GotDices(int id, Platform::IntPair dices);
    void PlacePlayer(Platform::IntPair dices);
    void CheckPlaceble();
    bool CheckContainsOtherTiles() const;
    bool CheckContainsTheirTiles() const;
    void PlayerConfirm();
    void FillPlayer();
    void SkipStep();
    void Finish();
    // Plays on from a restored cycle: a bot's turn plays, a human's waits for its roll or lays
    // the kept roll's rectangle, a closed turn leads to the next.
    void Continue();

    static Platform::Button* DiceButton();
    static Platform::Button* ConfirmButton();

private:
    // Fills the selection, or a bot's placement.
    void Fill(const TurnBoard::Placement& placement);
    // A bot's placement at once, or its skip.
    void PlaceBot(const PlayerInfo& player, const PlayerTemplate& look, bool ownsCells,
                  Platform::IntPair dices);
    void RollDice(bool fastRoll);
    // The human's turn proper, after any hand-over: waits for the roll or rolls at once.
    void BeginHumanTurn();
    void ScheduleNextStep();
    void LogHistory(const std::string& key, int id, const Platform::IntPair* dices);
    // The slots' scores and lives (which the scene may set too) and the stalled ending as the
    // current rules and board have them, handed to the cycle before it judges a turn.
    void SyncCycle();
    // After a placement: the match ends (stalled) or the next turn is scheduled.
    void CloseTurn();

    PlayerManager& owner_;
    Cycle cycle_;
    // The current human's turn waits for ConfirmHandOver before its roll.
    bool handOver_ = false;
    TurnBoard turnBoard_;
    std::vector<int> historyValues_;  // reused for every history entry
    Platform::WeakRef<MultiMap::ActionHistory> history_;
};

}  // namespace Orvel::Game::ZoneControl
