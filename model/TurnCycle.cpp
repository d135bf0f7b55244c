/*
 * Runs the order of turns in a match: whose turn it is, which phase it is in, and when the match
 * ends. A turn goes through BeginTurn, StartRoll, Rolled, then Place or Skip, and CloseTurn. Each
 * step after BeginTurn takes the turn number it was meant for and is refused if that number or the
 * phase no longer fits, so late results do nothing. The endings are judged from the seats' stored
 * scores and lives, so scores must be brought up to date before CloseTurn.
 */
#include "model/TurnCycle.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace ZoneControl::Model {

// The turn number is deliberately left out of the reset: it keeps counting, so results still under
// way from the match before stay stale. The seats stay too; SeatPlayers replaces them. With
// current_ at -1 the first BeginTurn starts its search at seat 0.
void TurnCycle::Restart() {
    current_ = -1;
    step_ = 0;
    roll_.reset();
    // Any first count of free cells is a new low.
    lowestFree_ = std::numeric_limits<int>::max();
    turnsWithoutLow_ = 0;
    skippedSince_.clear();
    outOrder_.clear();
}

void TurnCycle::SeatPlayers(const std::vector<SeatKind>& kinds) {
    seats_.clear();
    seats_.reserve(kinds.size());
    for (SeatKind kind : kinds) {
        seats_.push_back(Seat{kind, 0, kStartLives});
    }
}

// With `rounds` at 0 or below this ending is off. boardCells_ is shared with SetVariants, so the
// later call decides it.
void TurnCycle::SetStallEnding(int rounds, int boardCells) {
    stallRounds_ = rounds;
    boardCells_ = boardCells;
}

void TurnCycle::SetVariants(bool lastStanding, bool fullBoardEnds, int boardCells) {
    lastStanding_ = lastStanding;
    fullBoardEnds_ = fullBoardEnds;
    boardCells_ = boardCells;
}

TurnCycle::Snapshot TurnCycle::Save() const {
    // The values are positional and must follow the order of Snapshot's members. A new member has
    // to be added here and in Restore.
    return Snapshot{
        seats_,         current_,      step_,       turn_,       phase_,           roll_,
        followsHuman_,  stallRounds_,  boardCells_, lowestFree_, turnsWithoutLow_, lastStanding_,
        fullBoardEnds_, skippedSince_, outOrder_};
}

void TurnCycle::Restore(const Snapshot& snapshot) {
    seats_ = snapshot.seats;
    current_ = snapshot.current;
    step_ = snapshot.step;
    turn_ = snapshot.turn;
    phase_ = snapshot.phase;
    roll_ = snapshot.roll;
    followsHuman_ = snapshot.followsHuman;
    stallRounds_ = snapshot.stallRounds;
    boardCells_ = snapshot.boardCells;
    lowestFree_ = snapshot.lowestFree;
    turnsWithoutLow_ = snapshot.turnsWithoutLow;
    lastStanding_ = snapshot.lastStanding;
    fullBoardEnds_ = snapshot.fullBoardEnds;
    skippedSince_ = snapshot.skippedSince;
    outOrder_ = snapshot.outOrder;
}

int TurnCycle::SeatsIn() const {
    return static_cast<int>(std::count_if(seats_.begin(), seats_.end(),
                                          [](const Seat& seat) { return seat.lives > 0; }));
}

void TurnCycle::SetScore(int seat, int score) {
    if (seat >= 0 && seat < Seats()) {
        seats_[static_cast<std::size_t>(seat)].score = score;
    }
}

void TurnCycle::SetLives(int seat, int lives) {
    if (seat >= 0 && seat < Seats()) {
        seats_[static_cast<std::size_t>(seat)].lives = lives;
    }
}

void TurnCycle::CountScores(const Board& board) {
    for (int seat = 0; seat < Seats(); ++seat) {
        seats_[static_cast<std::size_t>(seat)].score = board.Count(seat);
    }
}

int TurnCycle::BeginTurn() {
    // Must run before current_ moves on, while it still names the seat of the turn before. The
    // step_ test keeps the first turn of a match from following anyone.
    followsHuman_ = step_ > 0 && current_ >= 0 && current_ < Seats() &&
                    seats_[static_cast<std::size_t>(current_)].kind == SeatKind::Human;
    ++step_;
    // Under last standing the seats that are out are passed over (all out: the next seat).
    for (int tries = 0; tries < std::max(Seats(), 1); ++tries) {
        ++current_;
        if (current_ >= Seats()) {
            current_ = 0;
        }
        // After the wrap above, current_ can only reach Seats() when there are no seats, and then
        // the loop stops before Out is asked. With three seats and seat 1 out, the turn after seat
        // 0 passes over 1 and stops at 2.
        if (!lastStanding_ || current_ >= Seats() || !Out(current_)) {
            break;
        }
    }
    // From here on, calls carrying an earlier turn number are refused.
    ++turn_;
    roll_.reset();
    phase_ = TurnPhase::WaitingForRoll;
    return current_;
}

bool TurnCycle::StartRoll(Turn turn) {
    if (turn != turn_ || phase_ != TurnPhase::WaitingForRoll) {
        return false;
    }
    phase_ = TurnPhase::Rolling;
    return true;
}

bool TurnCycle::Rolled(Turn turn, int seat, Roll roll) {
    if (turn != turn_ || phase_ != TurnPhase::Rolling || seat != current_) {
        return false;
    }
    roll_ = roll;
    phase_ = TurnPhase::Placing;
    return true;
}

bool TurnCycle::Place(Turn turn) {
    if (turn != turn_ || phase_ != TurnPhase::Placing) {
        return false;
    }
    phase_ = TurnPhase::Judged;
    return true;
}

bool TurnCycle::Skip(Turn turn) {
    // A turn can be skipped while the dice are still rolling or once they have landed, but not
    // before the roll starts. It costs the seat one life.
    if (turn != turn_ || (phase_ != TurnPhase::Rolling && phase_ != TurnPhase::Placing) ||
        current_ < 0 || current_ >= Seats()) {
        return false;
    }
    phase_ = TurnPhase::Skipped;
    --seats_[static_cast<std::size_t>(current_)].lives;
    return true;
}

// Accepts only a placed or skipped turn. On Continue the turn number and phase stay as they are
// until BeginTurn, so call it once per turn: each call counts towards the stall.
TurnEnd TurnCycle::CloseTurn(Turn turn) {
    if (turn != turn_) {
        return TurnEnd::Refused;
    }
    bool over = false;
    if (phase_ == TurnPhase::Judged) {
        // A placement breaks the run of skips that last standing watches for.
        skippedSince_.clear();
        over = StalledOut();
    } else if (phase_ == TurnPhase::Skipped) {
        // NOTE: a seat that is out ends the match before the turn counts towards a stall.
        over = (lastStanding_ ? LastStandingOver() : Out(current_)) || StalledOut();
    } else {
        return TurnEnd::Refused;
    }
    over = over || BoardFull();
    if (over) {
        Finish();
        return TurnEnd::Finished;
    }
    return TurnEnd::Continue;
}

// Notes the skip first and judges after, so the current seat is already counted. A seat joins each
// list at most once.
bool TurnCycle::LastStandingOver() {
    if (Out(current_)) {
        if (std::find(outOrder_.begin(), outOrder_.end(), current_) == outOrder_.end()) {
            outOrder_.push_back(current_);
        }
    } else if (std::find(skippedSince_.begin(), skippedSince_.end(), current_) ==
               skippedSince_.end()) {
        skippedSince_.push_back(current_);
    }
    const int in = SeatsIn();
    if (in <= 1) {
        return true;
    }
    // Every seat still in skipped since the last placement: no one could place a whole round.
    const int skippedIn = static_cast<int>(std::count_if(skippedSince_.begin(), skippedSince_.end(),
                                                         [this](int seat) { return !Out(seat); }));
    // Seats that skipped and then went out still stand in skippedSince_, so only those still in
    // are counted. With three seats, if 0 and 1 skip and 2 then loses its last life, two are in,
    // both have skipped, and the match is over.
    return skippedIn >= in;
}

bool TurnCycle::BoardFull() const {
    if (!fullBoardEnds_) {
        return false;
    }
    int owned = 0;
    for (const Seat& seat : seats_) {
        owned += seat.score;
    }
    return owned >= boardCells_;
}

bool TurnCycle::StalledOut() {
    if (stallRounds_ <= 0) {
        return false;
    }
    int owned = 0;
    for (const Seat& seat : seats_) {
        owned += seat.score;
    }
    const int free = boardCells_ - owned;
    // Only a strictly lower count is a new low, so a placement that leaves the number of free
    // cells unchanged still counts towards the stall.
    if (free < lowestFree_) {
        lowestFree_ = free;
        turnsWithoutLow_ = 0;
        return false;
    }
    // With three seats and stallRounds_ at 2, the sixth closed turn in a row without a new low
    // ends the match. Under last standing that limit shrinks as seats go out.
    ++turnsWithoutLow_;
    // A round is a turn of every seat that still plays.
    return turnsWithoutLow_ >= stallRounds_ * (lastStanding_ ? SeatsIn() : Seats());
}

void TurnCycle::Finish() {
    // Moving the number on makes the closed turn stale, so a second CloseTurn for it is refused.
    ++turn_;
    followsHuman_ = false;
    phase_ = TurnPhase::Finished;
}

void TurnCycle::Stop() {
    ++turn_;
    followsHuman_ = false;
    // With no phase set, no step can match until BeginTurn sets one again.
    phase_.reset();
}

// With outOrder_ holding 2, 0, seat 2 gives 0, seat 0 gives 1, and a seat still in gives 2.
int TurnCycle::OutRank(int seat) const {
    const auto at = std::find(outOrder_.begin(), outOrder_.end(), seat);
    // A seat still in never left: it ranks as leaving after everyone.
    return at == outOrder_.end() ? static_cast<int>(outOrder_.size())
                                 : static_cast<int>(at - outOrder_.begin());
}

std::vector<int> TurnCycle::Ranking() const {
    std::vector<int> ranking(seats_.size());
    std::iota(ranking.begin(), ranking.end(), 0);
    std::stable_sort(ranking.begin(), ranking.end(), [this](int a, int b) {
        const Seat& sa = seats_[static_cast<std::size_t>(a)];
        const Seat& sb = seats_[static_cast<std::size_t>(b)];
        // Score decides first, then lives: 10 cells with 1 life rank above 10 with none, and both
        // above 9 with 3. Seats equal in these and in OutRank keep their seat order, because the
        // sort is stable.
        if (std::pair(sa.score, sa.lives) != std::pair(sb.score, sb.lives)) {
            return std::pair(sa.score, sa.lives) > std::pair(sb.score, sb.lives);
        }
        // Both out: the one who left later ranks higher (only last standing has several).
        return OutRank(a) > OutRank(b);
    });
    return ranking;
}

}  // namespace ZoneControl::Model
