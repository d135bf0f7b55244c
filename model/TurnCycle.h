#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Board.h"
#include "model/MatchState.h"

namespace ZoneControl::Model {

// Who plays a seat.
enum class SeatKind { Human, Bot };

// How a turn that has been placed or skipped ends.
enum class TurnEnd {
    Refused,   // stale turn number, or the turn was neither placed nor skipped
    Continue,  // the next turn may begin
    Finished,  // the match is over (the cycle is now in TurnPhase::Finished)
};

// The turn machine of a match over its seats (slots 0..Seats()-1, in playing order):
//
//   BeginTurn -> WaitingForRoll -StartRoll-> Rolling -Rolled-> Placing -Place-> Judged
//                                               |                 |
//                                               +------Skip-------+-----> Skipped
//   Judged / Skipped -CloseTurn-> (Continue: BeginTurn again) or Finished
//
// Every turn, every Stop and every Finish raises the turn number. The operations that may
// arrive late (a dice result, a button press, a scheduled next turn) carry the turn number
// they were started with and are refused when it is no longer the current one, as they are
// in any phase other than the one they belong to.
//
// A skip costs the seat a life; a seat without lives is out and ends the match. With the
// stalled ending on, the match also ends after that many whole rounds in which the free cells
// never fell below their lowest count so far (a rule that clears cells need never cost a
// life). The ranking is by score, then lives, then seat order.
//
// Two variants change the ending. Last standing: a seat without lives is passed over and the
// others play on; the match ends when at most one seat is left, or when every seat still in
// has skipped since the last placement (a whole round in which no one could place). Full
// board: the match also ends when the scores, which are cell counts, cover the whole board.
// The ranking then breaks a tie of score and lives by who ran out later.
//
// Plain value: no clock, no random source and no store; nothing here draws.
class TurnCycle {
public:
    using Turn = std::uint64_t;
    static constexpr int kStartLives = MatchState::kMaxLives;

    struct Seat {
        SeatKind kind = SeatKind::Bot;
        int score = 0;
        int lives = kStartLives;
        friend bool operator==(const Seat&, const Seat&) = default;
    };

    // The whole state, as plain values: what a saved or undone match stores to continue
    // exactly where it was.
    struct Snapshot {
        std::vector<Seat> seats;
        int current = -1;
        int step = 0;
        Turn turn = 0;
        std::optional<TurnPhase> phase;
        std::optional<Roll> roll;
        bool followsHuman = false;
        int stallRounds = 0;
        int boardCells = 0;
        int lowestFree = 0;
        int turnsWithoutLow = 0;
        bool lastStanding = false;
        bool fullBoardEnds = false;
        // Seats still in that skipped since the last placement, in the order they skipped.
        std::vector<int> skippedSince;
        // Seats in the order they ran out of lives.
        std::vector<int> outOrder;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    TurnCycle() = default;
    explicit TurnCycle(const std::vector<SeatKind>& kinds) { SeatPlayers(kinds); }

    // A new match: no turn yet (step 0, no current seat), the stalled count cleared, no phase.
    // The seats are kept.
    void Restart();
    // Seats the players, each with 0 points and kStartLives lives. Keeps the step and the
    // current seat (Restart clears them); the phase is left as it is.
    void SeatPlayers(const std::vector<SeatKind>& kinds);

    // The stalled ending: after `rounds` whole rounds without a new low of free cells on a
    // board of `boardCells` cells. 0 rounds (the default) turns it off.
    void SetStallEnding(int rounds, int boardCells);
    // The variants of the ending (see above), on a board of `boardCells` cells. Kept by
    // Restart, like the stalled ending.
    void SetVariants(bool lastStanding, bool fullBoardEnds, int boardCells);
    void SetVariants(const MatchRules& rules, int boardCells) {
        SetVariants(rules.lastStanding, rules.fullBoardEnds, boardCells);
    }
    bool LastStanding() const { return lastStanding_; }
    bool FullBoardEnds() const { return fullBoardEnds_; }

    Snapshot Save() const;
    void Restore(const Snapshot& snapshot);

    int Seats() const { return static_cast<int>(seats_.size()); }
    const Seat& SeatAt(int seat) const { return seats_.at(static_cast<std::size_t>(seat)); }
    const std::vector<Seat>& AllSeats() const { return seats_; }
    // Scores and lives may be set from outside (a resumed match, a board counted by the
    // caller); out-of-range seats are ignored.
    void SetScore(int seat, int score);
    void SetLives(int seat, int lives);
    // Every seat's score from the board's cell count of the same player index.
    void CountScores(const Board& board);
    bool Out(int seat) const { return SeatAt(seat).lives <= 0; }
    // Seats with lives left.
    int SeatsIn() const;
    // Seats in the order they ran out of lives.
    const std::vector<int>& OutOrder() const { return outOrder_; }

    // -1 before the first turn of a match.
    int Current() const { return current_; }
    // Turns begun since Restart: 1 during the first turn.
    int Step() const { return step_; }
    Turn TurnNumber() const { return turn_; }
    // None before the first turn and after Stop.
    std::optional<TurnPhase> Phase() const { return phase_; }
    bool InPhase(TurnPhase phase) const { return phase_ == phase; }
    bool Finished() const { return phase_ == TurnPhase::Finished; }
    // Whether the turn before the current one was a human's (false on the first turn).
    bool FollowsHuman() const { return followsHuman_; }
    // The current turn's roll, once it has been delivered.
    std::optional<Roll> CurrentRoll() const { return roll_; }

    // The next seat's turn (the first seat after Restart; under last standing the next seat
    // still in): WaitingForRoll. Returns the seat.
    // Allowed in any phase, as a scheduled turn is checked by its caller with IsCurrent.
    int BeginTurn();
    // Whether `turn` is still the current turn number.
    bool IsCurrent(Turn turn) const { return turn == turn_; }

    // WaitingForRoll -> Rolling.
    bool StartRoll(Turn turn);
    // Rolling -> Placing, for the current seat's roll only.
    bool Rolled(Turn turn, int seat, Roll roll);
    // Placing -> Judged: the rectangle has been laid (set the scores first).
    bool Place(Turn turn);
    // Rolling or Placing -> Skipped: no place for the roll; the seat loses a life.
    bool Skip(Turn turn);
    // Ends a judged or skipped turn: Finished when the seat is out (under last standing: when
    // at most one seat is in or every seat in has skipped since the last placement), the
    // match stalled, or, under full board, no cell is free.
    TurnEnd CloseTurn(Turn turn);

    // Ends the match now (any phase): Finished, and a new turn number.
    void Finish();
    // Drops the match in progress: no phase, a new turn number.
    void Stop();

    // Seats best first: higher score, then more lives, then out later, then lower seat.
    std::vector<int> Ranking() const;

    friend bool operator==(const TurnCycle&, const TurnCycle&) = default;

private:
    // Counts a closed turn towards the stalled ending; true when the match ends so.
    bool StalledOut();
    // Under full board: whether the scores cover the board.
    bool BoardFull() const;
    // Under last standing, after a skip: records the seat leaving; true when the match ends.
    bool LastStandingOver();
    // Where the seat is in the order of leaving; seats still in come after all that left.
    int OutRank(int seat) const;

    std::vector<Seat> seats_;
    int current_ = -1;
    int step_ = 0;
    Turn turn_ = 0;
    std::optional<TurnPhase> phase_;
    std::optional<Roll> roll_;
    bool followsHuman_ = false;
    int stallRounds_ = 0;
    int boardCells_ = 0;
    int lowestFree_ = 0;
    int turnsWithoutLow_ = 0;
    bool lastStanding_ = false;
    bool fullBoardEnds_ = false;
    std::vector<int> skippedSince_;
    std::vector<int> outOrder_;
};

}  // namespace ZoneControl::Model
