#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "model/Board.h"
#include "model/BotChooser.h"
#include "model/BotLevel.h"
#include "model/BotSearch.h"
#include "model/MatchRules.h"
#include "model/MatchState.h"
#include "model/RandomSource.h"
#include "model/TurnCycle.h"

namespace ZoneControl::Model {

// A random source that also draws reals. The dice animation draws its timings as reals from
// the same source as the game's draws, so a match that leaves them out falls out of step with
// the game for the same seed.
class MatchRandom : public RandomSource {
public:
    // A real in [0, 1], both ends included.
    virtual float Value() = 0;
};

// The game's own generator: a 64-bit Mersenne Twister, integer ranges by rejection, reals
// from its top 24 bits. A seed gives exactly the draws the game makes with that seed.
class SeededRandom final : public MatchRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;

private:
    std::mt19937_64 engine_;
};

// A bots-only match: the board, whose corner each player starts from, and the rules.
struct BotMatchSetup {
    static constexpr int kCorners = 4;

    int width = 30;
    int height = 30;
    // Per player in turn order, the start corner: 0 lower left, 1 upper left, 2 upper right,
    // 3 lower right. Two to four players.
    std::vector<int> corners{0, 1, 2, 3};
    MatchRules rules;
    // Per player in turn order, how strongly the bot plays; missing entries play Easy.
    std::vector<BotLevel> levels;
    // Under clearOther nobody need ever lose a life, so such a match also ends after this many
    // whole rounds in which the free cells never fell below their lowest count. 0: never.
    int stalledRoundsToFinish = 4;
    // A match still running after this many turns stops unfinished.
    int maxTurns = 20000;
};

// One turn, after its placement or skip.
struct BotTurn {
    int turn = 0;  // 1 for the first turn
    int slot = 0;
    Roll roll;
    bool skipped = false;
    Rect placed;  // the rectangle laid; empty when skipped
    // Every player's score and lives after the turn.
    std::array<int, Board::kMaxPlayers> scores{};
    std::array<int, Board::kMaxPlayers> lives{};
    friend bool operator==(const BotTurn&, const BotTurn&) = default;
};

struct BotMatchOutcome {
    int turns = 0;             // turns played
    bool finished = false;     // the match reached an ending; false at the turn cap
    std::vector<int> ranking;  // slots, best first: score, then lives, then out later, then slot
    std::array<int, Board::kMaxPlayers> scores{};
    std::array<int, Board::kMaxPlayers> lives{};
    std::array<int, Board::kMaxPlayers> skips{};
    Board board;
    std::vector<BotTurn> record;  // every turn, when asked for
};

// Plays bots-only matches on the model, through the turn machine: each turn rolls two dice, lays
// the rectangle at the player's corner while the player owns nothing, else chooses one of the bot
// search's candidates at the player's level; no candidate is a skip that costs a life. The match
// ends when a player has no life left (under lastStanding: as the turn machine says), when the
// board is full under fullBoardEnds, at the stalled ending, or at the turn cap. The draws are those
// the game makes for the same match, in the same order. The object keeps its search buffers between
// matches.
class BotMatch {
public:
    enum class Record { No, Turns };

    // The draws a match's start makes before its first turn: a look for each of the four
    // slots from a catalogue of `looks`, then the corners of `players` players (a preset
    // drawn for two or three). The corners per player.
    static std::vector<int> DrawStart(int players, int looks, RandomSource& random);
    // The corner's cell on a board of that size.
    static Cell CornerCell(int corner, int width, int height);

    // The roll of a turn, with the animation's draws around each die.
    static Roll RollDice(MatchRandom& random);

    BotMatchOutcome Play(const BotMatchSetup& setup, MatchRandom& random,
                         Record record = Record::No);

private:
    TurnCycle cycle_;
    BotSearch search_;
    BotChooser chooser_;
    Cells selection_;
    std::vector<SeatKind> seats_;
};

}  // namespace ZoneControl::Model
