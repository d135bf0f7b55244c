#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Board.h"
#include "model/BotLevel.h"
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
    int corner = 0;                   // spawn corner 0..3
    int score = 0;                    // the player's cells on the board
    int lives = 3;                    // 0 to kMaxLives; 0 is out of the match
    BotLevel level = BotLevel::Easy;  // how a bot plays; kept for humans too
    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

// The turn machine's counters beyond the phase, roll and turn number.
struct CycleCounters {
    int step = 0;               // turns begun since the match began
    bool followsHuman = false;  // the turn before the current one was a human's
    int lowestFree = -1;        // the stalled ending's lowest free count so far; -1: none yet
    int turnsWithoutLow = 0;    // closed turns since that low
    std::vector<int> outOrder;  // players in the order they went out
    // Players still in who have skipped since the last placement.
    std::vector<int> skippedSince;
    friend bool operator==(const CycleCounters&, const CycleCounters&) = default;
};

// What the game a match was played in calls its board sizes ("15x15") and player templates,
// in its own order: a match saved by a game with other lists is not continued.
struct GameLists {
    std::vector<std::string> boardSizes;
    std::vector<std::string> templates;
    friend bool operator==(const GameLists&, const GameLists&) = default;
};

// One line of the match's history: a text key and the values of its placeholders (none: the
// line shows its key as it is). Kept as the key, so a continued match reads in any language.
struct HistoryEntry {
    std::string key;
    std::optional<std::vector<std::string>> values;
    // The cells the entry's placement gained (a roll once placed).
    std::optional<int> gain;
    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// Everything needed to continue a match.
struct MatchState {
    static constexpr int kVersion = 1;
    static constexpr int kMaxLives = 3;
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = Board::kMaxPlayers;
    // The most turns a record may count (its turn number, steps and turns without a new low).
    // No real match comes near: with a clearing rule the stalled ending closes a 64 x 64 board
    // within its 4,096 cells times a few rounds, bot runs stop at 20,000 turns, and ten million
    // turns at a second each is four months of play. Far below the counters' limit, so the
    // turns a continued match adds cannot overflow them.
    static constexpr int kMaxTurns = 10'000'000;
    // The newest history lines a record keeps: a long match's whole history would make every
    // save slower without anyone scrolling back that far.
    static constexpr std::size_t kMaxHistory = 500;

    Board board;
    std::vector<PlayerState> players;
    int currentPlayer = 0;
    TurnPhase phase = TurnPhase::WaitingForRoll;
    std::optional<Roll> roll;  // none until the dice are thrown
    MatchRules rules;
    int turn = 0;  // the turn number; stale dice results and presses carry an older one
    CycleCounters cycle;
    GameLists game;
    // A quick match (the built-in counts, dealt looks and corners): the kind the tutorial
    // guides, and the kind "play again" deals anew.
    bool quick = false;
    // The newest kMaxHistory lines, oldest first, and how many older ones were left out, so
    // the lines keep their numbers.
    std::vector<HistoryEntry> history;
    int historySkipped = 0;

    friend bool operator==(const MatchState&, const MatchState&) = default;
};

const char* PhaseName(TurnPhase phase);
std::optional<TurnPhase> PhaseFromName(std::string_view name);

// Empty when `state` could be continued; else why not (the same checks reading makes).
std::string Validate(const MatchState& state);

// Versioned JSON text of a valid state, with no more than kMaxHistory history lines (the
// newest). The bot levels, the cycle's counters, the game's lists, the quick mark and the
// history are optional when read (a text without them reads as their defaults).
std::string WriteMatchState(const MatchState& state);
// Reads `text` into `state`. On any problem `state` is left as it was and the reason is
// returned; empty on success. A damaged history alone does not cost the match: it reads as
// none, and `dropped`, when given, tells why; else `dropped` is emptied.
std::string ReadMatchState(std::string_view text, MatchState& state,
                           std::string* dropped = nullptr);

}  // namespace ZoneControl::Model
