#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Board.h"
#include "model/MatchRules.h"

namespace ZoneControl::Model {

// Where the turn machine stands.
enum class TurnPhase { WaitingForRoll, Rolling, Placing, Judged, Skipped, Finished };

// The two dice, each 1 to 6: the rectangle's width and height.
struct Roll {
    int x = 1;
    int y = 1;
    friend bool operator==(const Roll&, const Roll&) = default;
};

struct PlayerState {
    std::string templateName;  // the player template's name (its colour and look)
    bool bot = false;
    int corner = 0;  // spawn corner 0..3
    int score = 0;   // the player's cells on the board
    int lives = 3;   // 0 to kMaxLives; 0 is out of the match
    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

// Everything needed to continue a match.
struct MatchState {
    static constexpr int kVersion = 1;
    static constexpr int kMaxLives = 3;
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = Board::kMaxPlayers;

    Board board;
    std::vector<PlayerState> players;
    int currentPlayer = 0;
    TurnPhase phase = TurnPhase::WaitingForRoll;
    std::optional<Roll> roll;  // none until the dice are thrown
    MatchRules rules;
    int turn = 0;  // the turn number; stale dice results and presses carry an older one

    friend bool operator==(const MatchState&, const MatchState&) = default;
};

const char* PhaseName(TurnPhase phase);
std::optional<TurnPhase> PhaseFromName(std::string_view name);

// Empty when `state` could be continued; else why not (the same checks reading makes).
std::string Validate(const MatchState& state);

// Versioned JSON text of a valid state.
std::string WriteMatchState(const MatchState& state);
// Reads `text` into `state`. On any problem `state` is left as it was and the reason is
// returned; empty on success.
std::string ReadMatchState(std::string_view text, MatchState& state);

}  // namespace ZoneControl::Model
