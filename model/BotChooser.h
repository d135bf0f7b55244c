#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/Board.h"
#include "model/BotLevel.h"
#include "model/BotSearch.h"
#include "model/CpuFeatures.h"
#include "model/RandomSource.h"

namespace ZoneControl::Model {

// What the stronger levels look at beyond the board: how a placement fills, and who plays.
struct BotTable {
    FillMode fill = FillMode::KeepOther;
    // Players 0..players-1 play in that order; the board's other indices are not looked at.
    int players = Board::kMaxPlayers;
    // Players passed over (out of lives under last standing).
    std::array<bool, Board::kMaxPlayers> out{};
};

// A bot's choice of place for a rolled rectangle, by level. Every level makes exactly one draw
// when there is a place and none when there is not, so the draws after a turn stay in step
// whatever the level:
// - Easy: BotSearch::Choose, the uniform draw among all places.
// - Normal: the places that gain most cells (cells that become the player's), one drawn
//   uniformly among them in generation order.
// - Hard: looks one turn ahead. Each place is scored by its gain and, where other players'
//   cells stay theirs, the growth cells it opens for the player and takes from the others (more
//   from whoever is level or ahead, and from the next player); the best few are then laid on a
//   copy and scored again by what each other player could gain next with a likely roll (less is
//   better, more so for a leader), whether he would have a place at all, and what the player
//   himself could gain next. One draw among the best.
// A selection that is not a filled rectangle is searched as Easy at every level.
class BotChooser {
public:
    BotChooser() : BotChooser(CpuFeatures::Detected()) {}
    explicit BotChooser(CpuFeatures cpu) : search_(cpu), look_(cpu), cpu_(cpu) {}

    std::optional<Cell> Choose(BotLevel level, const Board& board, int player,
                               const Cells& selection, const PlacementRules& rules,
                               const BotTable& table, RandomSource& random);
    // Whether the last Choose met a player without a single growth cell.
    bool NoGrowthCells() const { return search_.NoGrowthCells(); }

private:
    struct Candidate {
        Cell offset;
        Rect rect;
        double value = 0;
    };
    // Choose's body, run on the path cpu_ allows.
    std::optional<Cell> ChooseKernel(BotLevel level, const Board& board, int player,
                                     const Cells& selection, const PlacementRules& rules,
                                     const BotTable& table, RandomSource& random);
    // The candidates' rectangles and gains; false when the selection is not a rectangle.
    bool Gather(const Board& board, int player, const Cells& selection, const PlacementRules& rules,
                FillMode fill);
    void ScoreHard(const Board& board, int player, const PlacementRules& rules,
                   const BotTable& table);
    std::optional<Cell> DrawBest(RandomSource& random);

    BotSearch search_;
    BotSearch look_;
    CpuFeatures cpu_;
    std::vector<Candidate> candidates_;
    std::vector<int> order_;
    std::vector<int> best_;
    Board after_;
};

}  // namespace ZoneControl::Model
