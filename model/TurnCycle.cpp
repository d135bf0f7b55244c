#include "model/TurnCycle.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace ZoneControl::Model {

void TurnCycle::Restart() {
    current_ = -1;
    step_ = 0;
    roll_.reset();
    // Any first count of free cells is a new low.
    lowestFree_ = std::numeric_limits<int>::max();
    turnsWithoutLow_ = 0;
}

void TurnCycle::SeatPlayers(const std::vector<SeatKind>& kinds) {
    seats_.clear();
    seats_.reserve(kinds.size());
    for (SeatKind kind : kinds) {
        seats_.push_back(Seat{kind, 0, kStartLives});
    }
}

void TurnCycle::SetStallEnding(int rounds, int boardCells) {
    stallRounds_ = rounds;
    boardCells_ = boardCells;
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
    followsHuman_ = step_ > 0 && current_ >= 0 && current_ < Seats() &&
                    seats_[static_cast<std::size_t>(current_)].kind == SeatKind::Human;
    ++step_;
    ++current_;
    if (current_ >= Seats()) {
        current_ = 0;
    }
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
    if (turn != turn_ || (phase_ != TurnPhase::Rolling && phase_ != TurnPhase::Placing) ||
        current_ < 0 || current_ >= Seats()) {
        return false;
    }
    phase_ = TurnPhase::Skipped;
    --seats_[static_cast<std::size_t>(current_)].lives;
    return true;
}

TurnEnd TurnCycle::CloseTurn(Turn turn) {
    if (turn != turn_) {
        return TurnEnd::Refused;
    }
    bool over = false;
    if (phase_ == TurnPhase::Judged) {
        over = StalledOut();
    } else if (phase_ == TurnPhase::Skipped) {
        // NOTE: a seat that is out ends the match before the turn counts towards a stall.
        over = Out(current_) || StalledOut();
    } else {
        return TurnEnd::Refused;
    }
    if (over) {
        Finish();
        return TurnEnd::Finished;
    }
    return TurnEnd::Continue;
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
    if (free < lowestFree_) {
        lowestFree_ = free;
        turnsWithoutLow_ = 0;
        return false;
    }
    ++turnsWithoutLow_;
    return turnsWithoutLow_ >= stallRounds_ * Seats();
}

void TurnCycle::Finish() {
    ++turn_;
    followsHuman_ = false;
    phase_ = TurnPhase::Finished;
}

void TurnCycle::Stop() {
    ++turn_;
    followsHuman_ = false;
    phase_.reset();
}

std::vector<int> TurnCycle::Ranking() const {
    std::vector<int> ranking(seats_.size());
    std::iota(ranking.begin(), ranking.end(), 0);
    std::stable_sort(ranking.begin(), ranking.end(), [this](int a, int b) {
        const Seat& sa = seats_[static_cast<std::size_t>(a)];
        const Seat& sb = seats_[static_cast<std::size_t>(b)];
        return std::pair(sa.score, sa.lives) > std::pair(sb.score, sb.lives);
    });
    return ranking;
}

}  // namespace ZoneControl::Model
