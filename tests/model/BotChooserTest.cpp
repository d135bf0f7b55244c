/*
 * Checks what the bot chooses at each level and also which random ranges it asks for, since an
 * extra or different draw would shift every later result of a seeded match. Random sources that
 * write down their ranges are passed in, and the choice is compared with a reference: the plain
 * search for Easy, a gain counted cell by cell for Normal, and the row-by-row chooser for all
 * levels. Choices are offsets that move the selection, not board positions. One chooser usually
 * serves a whole test, so anything it carried over from an earlier board would show up as a wrong
 * choice.
 */
#include "model/BotChooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PlayedPositions.h"
#include "RowByRowBotChooser.h"
#include "model/BoardText.h"

namespace ZoneControl::Model {
namespace {

using Testing::FromText;

// Answers every draw with the top of its range, or a fixed index, and writes the ranges down.
class RecordingRandom : public RandomSource {
public:
    // A negative answer selects the top of the range: Range(0, 5) then gives 4, while an answer of
    // 2 gives 2. A fixed answer is not checked against the range, so the test must pass an index
    // that fits.
    explicit RecordingRandom(int answer = -1) : answer_(answer) {}
    int Range(int minInclusive, int maxExclusive) override {
        calls.push_back({minInclusive, maxExclusive});
        return answer_ < 0 ? maxExclusive - 1 : minInclusive + answer_;
    }
    std::vector<std::pair<int, int>> calls;

private:
    int answer_;
};

// Lists the cells row by row from the lower-left corner (x, y). A corner away from (0, 0) makes
// the offset of a place differ from its board position.
Cells RectCells(int x, int y, int width, int height) {
    Cells cells;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            cells.push_back({x + dx, y + dy});
        }
    }
    return cells;
}

// A board grown like a match: rectangles of a few players in every fill mode.
Board RandomBoard(std::mt19937& rng, int side) {
    // Fills may reach past the right and upper sides, where they are cut off, and they ignore
    // legality, so a territory can be in several pieces. With a single fill only player 0 owns
    // anything, which gives the other players turns without a legal place.
    Board board(side, side);
    std::uniform_int_distribution<int> at(0, side - 1);
    std::uniform_int_distribution<int> die(1, 6);
    const int fills = std::uniform_int_distribution<int>(1, 40)(rng);
    for (int i = 0; i < fills; ++i) {
        // Braces evaluate their items from left to right, so x, y, width and height are drawn in a
        // fixed order. Player and mode run with periods 4 and 3, so every pairing has come up
        // after 12 fills.
        board.Fill({at(rng), at(rng), die(rng), die(rng)}, i % 4, static_cast<FillMode>(i % 3));
    }
    return board;
}

// Cells a placement makes the player's, counted cell by cell.
int PlainGain(const Board& board, int player, const Cells& cells, FillMode fill) {
    // A free cell counts in every mode, another player's only under ReplaceOther, an own cell
    // never. Covering one of each gains 2 under ReplaceOther and 1 otherwise. The cells must be on
    // the board, because Owner also answers kNone outside it and such a cell would count as a
    // gain.
    int gain = 0;
    for (Cell cell : cells) {
        const int owner = board.Owner(cell);
        gain += owner == Board::kNone || (fill == FillMode::ReplaceOther && owner != player);
    }
    return gain;
}

TEST(BotChooserTest, EasyIsTheSearchsOwnChoiceAndDraw) {
    std::mt19937 rng(7);
    BotChooser chooser;
    BotSearch search;
    for (int round = 0; round < 100; ++round) {
        const Board board = RandomBoard(rng, 12);
        const Cells selection = RectCells(0, 0, 1 + round % 5, 1 + round % 3);
        // The three low bits of the round switch checkTheir, checkOther and cornerTouch, so eight
        // rounds in a row go through every combination. Round 5 is binary 101: checkTheir and
        // cornerTouch.
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        RecordingRandom a;
        RecordingRandom b;
        EXPECT_EQ(chooser.Choose(BotLevel::Easy, board, round % 4, selection, rules, {}, a),
                  search.Choose(board, round % 4, selection, rules, b));
        // Equal choices are not enough: with equal ranges too, a game's generator would be left in
        // the same state by both.
        EXPECT_EQ(a.calls, b.calls);
    }
}

// Normal: exactly the places of the largest gain, in generation order, and one draw over them.
TEST(BotChooserTest, NormalDrawsOnceAmongThePlacesThatGainMost) {
    std::mt19937 rng(11);
    BotChooser chooser;
    BotSearch search;
    int ties = 0;
    for (int round = 0; round < 300; ++round) {
        const Board board = RandomBoard(rng, 14);
        const int player = round % 4;
        // Width runs through 1 to 6 first, then height, so 36 rounds cover every size a pair of
        // dice can give. Round 8 gives 3 x 2.
        const Cells selection = RectCells(3, 2, 1 + round % 6, 1 + (round / 6) % 6);
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        const FillMode fill = static_cast<FillMode>(round % 3);
        const Cells offsets = search.Find(board, player, selection, rules);
        // Starts below any possible gain, so the first offset always opens the list. A larger gain
        // empties it and an equal one is appended: gains 2, 3, 3, 1 leave the second and third
        // offsets, still in the search's order, which the drawn index relies on.
        int top = -1;
        Cells best;
        for (Cell offset : offsets) {
            const int gain = PlainGain(board, player, Translate(selection, offset), fill);
            if (gain > top) {
                top = gain;
                best.clear();
            }
            if (gain == top) {
                best.push_back(offset);
            }
        }
        ties += best.size() > 1 ? 1 : 0;
        BotTable table;
        table.fill = fill;
        // Tries both ends of the list, so a missing or misplaced candidate shows. For an empty
        // list the second value is -1, but the loop breaks during the first pass, before it is
        // used.
        for (int pick : {0, static_cast<int>(best.size()) - 1}) {
            RecordingRandom random(pick);
            const std::optional<Cell> chosen =
                chooser.Choose(BotLevel::Normal, board, player, selection, rules, table, random);
            if (best.empty()) {
                EXPECT_FALSE(chosen.has_value()) << "round " << round;
                EXPECT_TRUE(random.calls.empty()) << "round " << round;
                break;
            }
            ASSERT_TRUE(chosen.has_value()) << "round " << round;
            EXPECT_EQ(*chosen, best[static_cast<std::size_t>(pick)]) << "round " << round;
            // A single best place still costs one draw, over the range 0 to 1.
            EXPECT_EQ(random.calls,
                      (std::vector<std::pair<int, int>>{{0, static_cast<int>(best.size())}}))
                << "round " << round;
        }
    }
    // Without enough ties the draw would mostly have one candidate and prove little about their
    // order.
    EXPECT_GT(ties, 50);
}

// Hard: one of the legal places, after exactly one draw; no place and no draw when there is none.
TEST(BotChooserTest, HardChoosesALegalPlaceWithOneDraw) {
    std::mt19937 rng(13);
    BotChooser chooser;
    BotSearch search;
    for (int round = 0; round < 200; ++round) {
        const Board board = RandomBoard(rng, 16);
        const int player = round % 4;
        const Cells selection = RectCells(0, 0, 1 + round % 6, 1 + (round / 6) % 6);
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        BotTable table;
        table.fill = static_cast<FillMode>(round % 3);
        // Every fifth round marks the next player as out: in round 5 player 1 chooses and slot 2
        // is out.
        table.out[static_cast<std::size_t>((player + 1) % 4)] = round % 5 == 0;
        const Cells offsets = search.Find(board, player, selection, rules);
        RecordingRandom random;
        const std::optional<Cell> chosen =
            chooser.Choose(BotLevel::Hard, board, player, selection, rules, table, random);
        if (offsets.empty()) {
            EXPECT_FALSE(chosen.has_value());
            EXPECT_TRUE(random.calls.empty());
            continue;
        }
        // Must stop the test on failure, because the next line reads the value.
        ASSERT_TRUE(chosen.has_value()) << "round " << round;
        EXPECT_NE(std::find(offsets.begin(), offsets.end(), *chosen), offsets.end());
        EXPECT_EQ(random.calls.size(), 1u);
    }
}

// Every 1 x 1 place gains one cell, so Normal draws among them all; Hard shuts the leader's
// last way out, the free cell at (4, 3), whatever the draw.
TEST(BotChooserTest, HardShutsTheLeadersLastWayOut) {
    // Player 1 leads with 16 cells to 4. Its block is closed in by the board's sides and by player
    // 0's cells in column 4, except at (4, 3). Player 0 itself can grow to five cells: (4, 3), (6,
    // 3), (5, 2), (5, 1) and (5, 0).
    const Board board = FromText({
        "1111.0..",
        "11110...",
        "11110...",
        "11110...",
    });
    // A single cell at the origin, so here the offset is also the board cell.
    const Cells roll{{0, 0}};
    BotTable table;
    table.players = 2;
    BotChooser chooser;
    // One source picks the first candidate and the other the last; the same answer from both shows
    // that the draw does not decide it.
    RecordingRandom first(0);
    RecordingRandom last;
    EXPECT_EQ(chooser.Choose(BotLevel::Hard, board, 0, roll, {}, table, first), (Cell{4, 3}));
    EXPECT_EQ(chooser.Choose(BotLevel::Hard, board, 0, roll, {}, table, last), (Cell{4, 3}));
    RecordingRandom normal;
    // Only the range matters here: 0 to 5, one entry for each growth cell.
    chooser.Choose(BotLevel::Normal, board, 0, roll, {}, table, normal);
    EXPECT_EQ(normal.calls, (std::vector<std::pair<int, int>>{{0, 5}}));
}

// A selection that is no rectangle is searched as Easy would, whatever the level.
TEST(BotChooserTest, AShapeThatIsNoRectangleIsChosenAsEasyChoosesIt) {
    const Board board = FromText({
        "......",
        "......",
        "..0...",
        "......",
    });
    // Three cells of a 2 x 2 square, so its bounding rectangle covers a cell the shape does not.
    const Cells shape{{0, 0}, {1, 0}, {0, 1}};
    BotChooser chooser;
    BotSearch search;
    for (BotLevel level : {BotLevel::Normal, BotLevel::Hard}) {
        RecordingRandom a;
        RecordingRandom b;
        EXPECT_EQ(chooser.Choose(level, board, 0, shape, {}, {}, a),
                  search.Choose(board, 0, shape, {}, b));
        EXPECT_EQ(a.calls, b.calls);
    }
}

// The game's generator, with every range it was asked for written down.
class LoggedRandom : public RandomSource {
public:
    // Unlike RecordingRandom it returns real seeded values. Two of these with the same seed stay
    // in step only while they are asked for the same ranges.
    explicit LoggedRandom(std::uint64_t seed) : random_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        calls.push_back({minInclusive, maxExclusive});
        return random_.Range(minInclusive, maxExclusive);
    }
    std::vector<std::pair<int, int>> calls;

private:
    SeededRandom random_;
};

// Every level chooses what the row-by-row levels chose, with the same draws: on every turn of
// played matches (one chooser kept across them, the board changed in place) and on random
// boards of every fill mode and rule set.
TEST(BotChooserTest, EveryLevelChoosesAsTheRowByRowLevelsDid) {
    BotChooser chooser;
    Testing::RowByRowBotChooser rowByRow;
    int compared = 0;
    int hardChoices = 0;
    // An ASSERT inside the lambda leaves only the lambda: the remaining levels of that position
    // are skipped, but later positions are still compared.
    auto compare = [&](const Board& board, int player, const Cells& selection,
                       const PlacementRules& rules, const BotTable& table, std::uint64_t seed) {
        for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
            // Both generators start anew for each level, so a difference at one level cannot spill
            // into the next.
            LoggedRandom a(seed);
            LoggedRandom b(seed);
            const std::optional<Cell> chosen =
                chooser.Choose(level, board, player, selection, rules, table, a);
            ASSERT_EQ(chosen, rowByRow.Choose(level, board, player, selection, rules, table, b))
                << BotLevelName(level);
            ASSERT_EQ(a.calls, b.calls) << BotLevelName(level);
            ++compared;
            hardChoices += level == BotLevel::Hard && chosen ? 1 : 0;
        }
    };
    for (const Testing::PlayedMatch& match : Testing::PlayedMatches()) {
        Testing::ReplayMatch(match.setup, match.seed,
                             [&](const Board& board, const Testing::PlayedPosition& at) {
                                 SCOPED_TRACE(match.name + " turn " + std::to_string(at.turn));
                                 compare(board, at.player, at.selection, at.rules, at.table,
                                         static_cast<std::uint64_t>(at.turn));
                             });
    }
    std::mt19937 rng(17);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Sides run from 8 to 30. The boards carry up to four owners even when the table has two
        // or three players, so cells of slots beyond the table occur as well.
        const Board board = RandomBoard(rng, 8 + round % 23);
        BotTable table;
        table.fill = static_cast<FillMode>(round % 3);
        table.players = 2 + round % 3;
        // The slot marked as out may be the choosing player's own, as in round 0, or lie beyond
        // the table, as slot 3 does in round 7 with three players.
        table.out[static_cast<std::size_t>(round % 4)] = round % 7 == 0;
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        compare(board, round % table.players,
                RectCells(round % 5, 1, 1 + round % 6, 1 + (round / 6) % 6), rules, table,
                static_cast<std::uint64_t>(round));
    }
    // The random boards give only 300 x 3 = 900 comparisons and at most 300 Hard choices, so both
    // limits can be met only if the played matches were really replayed.
    EXPECT_GT(compared, 2000);
    EXPECT_GT(hardChoices, 500);
}

// Hard's choice on turns of played matches, as the row-by-row Hard made it (the draw seeded
// with the turn).
TEST(BotChooserTest, HardsChoicesOnPlayedTurnsStayAsTheyWere) {
    struct Pin {
        const char* match;
        int turn;
        // The offset that moves the selection, negative when it goes left or down; nullopt where
        // the player has no legal place.
        std::optional<Cell> chosen;
    };
    const Pin pins[] = {
        {"FourHard", 10, Cell{6, -5}},
        {"FourHard", 22, Cell{8, -14}},
        {"FourHard", 34, Cell{13, -19}},
        {"FourHard", 46, Cell{8, 0}},
        {"FourHard", 58, Cell{8, -20}},
        {"FourHard", 70, Cell{2, -26}},
        {"FourHard", 82, Cell{10, 0}},
        {"FourHard", 94, std::nullopt},
        {"TwoHardCheckOther", 8, Cell{-1, -10}},
        {"TwoHardCheckOther", 20, Cell{-9, -13}},
        {"TwoHardCheckOther", 32, Cell{-9, 0}},
        {"TwoHardCheckOther", 44, Cell{-2, -27}},
        {"TwoHardCheckOther", 56, Cell{0, 0}},
        {"TwoHardCheckOther", 68, Cell{0, -15}},
        {"TwoHardCheckOther", 80, Cell{0, -10}},
        {"TwoHardCheckOther", 92, Cell{-8, -27}},
        {"ThreeReplaceOther", 9, Cell{0, 3}},
        {"ThreeReplaceOther", 21, Cell{-14, 2}},
        {"ThreeReplaceOther", 33, Cell{-17, 1}},
        {"ThreeReplaceOther", 45, Cell{0, 0}},
        {"FourCornerTouchClearOther", 10, Cell{2, -7}},
        {"FourCornerTouchClearOther", 22, Cell{4, -13}},
        {"FourCornerTouchClearOther", 34, Cell{11, -21}},
        {"FourCornerTouchClearOther", 46, Cell{9, -24}},
        {"FourCornerTouchClearOther", 58, Cell{14, -14}},
        {"FourCornerTouchClearOther", 70, Cell{9, 0}},
        {"FourCornerTouchClearOther", 82, Cell{17, 0}},
        {"FourCornerTouchClearOther", 94, Cell{0, -5}},
        {"FourCornerTouchClearOther", 106, Cell{15, -3}},
        {"FourCornerTouchClearOther", 118, Cell{4, -9}},
        {"FourCornerTouchClearOther", 130, Cell{13, 0}},
        {"FourCornerTouchClearOther", 142, Cell{24, -3}},
        {"FourCornerTouchClearOther", 154, Cell{8, 0}},
        {"FourCornerTouchClearOther", 166, Cell{5, -5}},
        {"FourCornerTouchClearOther", 178, Cell{1, -2}},
        {"FourCornerTouchClearOther", 190, Cell{7, -21}},
    };
    BotChooser chooser;
    int checked = 0;
    for (const Testing::PlayedMatch& match : Testing::PlayedMatches()) {
        for (const Testing::PlayedPosition& at :
             Testing::PlayedPositions(match.setup, match.seed)) {
            for (const Pin& pin : pins) {
                if (pin.match != match.name || pin.turn != at.turn) {
                    continue;
                }
                // A new generator for each pin, seeded from its turn alone, so adding or removing
                // a pin does not change the draws of the others.
                SeededRandom random(static_cast<std::uint64_t>(at.turn));
                EXPECT_EQ(chooser.Choose(BotLevel::Hard, at.board, at.player, at.selection,
                                         at.rules, at.table, random),
                          pin.chosen)
                    << match.name << " turn " << at.turn;
                ++checked;
            }
        }
    }
    // A pin whose match name or turn never comes up would otherwise be passed over in silence.
    EXPECT_EQ(checked, static_cast<int>(std::size(pins)));
}

}  // namespace
}  // namespace ZoneControl::Model
