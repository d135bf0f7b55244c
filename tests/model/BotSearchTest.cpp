#include "model/BotSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GenericBotSearch.h"
#include "PlayedPositions.h"
#include "model/BoardText.h"

namespace ZoneControl::Model {
namespace {

// The search written out literally: every growth cell against every selection cell, a list
// of offsets seen, every moved cell checked.
Cells PlainSearch(const Board& board, int player, const Cells& selection,
                  const PlacementRules& rules) {
    Cells seen;
    Cells legal;
    for (Cell marker : board.GrowthCells(player, rules.cornerTouch)) {
        for (Cell cell : selection) {
            const Cell offset{marker.x - cell.x, marker.y - cell.y};
            if (std::find(seen.begin(), seen.end(), offset) != seen.end()) {
                continue;
            }
            seen.push_back(offset);
            bool ok = true;
            for (Cell part : selection) {
                const Cell moved{part.x + offset.x, part.y + offset.y};
                const int owner = board.Owner(moved);
                ok = ok && board.Contains(moved) && !(owner == player && rules.checkTheir) &&
                     !(owner != player && owner != Board::kNone && rules.checkOther);
            }
            if (ok) {
                legal.push_back(offset);
            }
        }
    }
    return legal;
}

// A rectangle laid from a corner the way the board lays it: rows from the anchor's row in
// direction dy, each row from the anchor's column in direction dx.
Cells Laid(Cell anchor, int dx, int dy, int width, int height) {
    Cells cells;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            cells.push_back(Cell{anchor.x + dx * column, anchor.y + dy * row});
        }
    }
    return cells;
}

class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(int answer) : answer_(answer) {}
    int Range(int minInclusive, int maxExclusive) override {
        calls.push_back({minInclusive, maxExclusive});
        return answer_;
    }
    std::vector<std::pair<int, int>> calls;

private:
    int answer_;
};

// Choose stops its walk at the drawn candidate: it must answer the listed offset at that index
// after the one draw over the whole count.
void ExpectChooseMatchesList(BotSearch& search, const Board& board, int player,
                             const Cells& selection, const PlacementRules& rules,
                             const Cells& expected) {
    const int count = static_cast<int>(expected.size());
    for (int index : {0, count / 2, count - 1}) {
        ScriptedRandom random(index);
        const std::optional<Cell> chosen = search.Choose(board, player, selection, rules, random);
        if (count == 0) {
            EXPECT_FALSE(chosen.has_value());
            EXPECT_TRUE(random.calls.empty());
            return;
        }
        ASSERT_TRUE(chosen.has_value()) << "index " << index;
        EXPECT_EQ(*chosen, expected[static_cast<std::size_t>(index)]) << "index " << index;
        EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{0, count}}));
    }
}

TEST(BotSearchTest, CornerExampleKeepsGenerationOrderAndRules) {
    Board board(15, 15);
    board.SetOwner({0, 0}, 0);
    const Cells roll = Laid({0, 0}, 1, 1, 2, 1);
    BotSearch search;
    EXPECT_EQ(search.Find(board, 0, roll, {true, true}), (Cells{{1, 0}, {0, 1}}));
    EXPECT_EQ(search.Find(board, 0, roll, {false, true}), (Cells{{1, 0}, {0, 0}, {0, 1}}));
    EXPECT_FALSE(search.NoGrowthCells());

    ScriptedRandom random(1);
    const std::optional<Cell> chosen = search.Choose(board, 0, roll, {true, true}, random);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (Cell{0, 1}));
    EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST(BotSearchTest, NoCandidateMeansNoDraw) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cells selection;
        bool noGrowth;
    };
    const std::vector<Case> cases = {
        {"owns nothing", {"...", "...", "..."}, Laid({0, 0}, 1, 1, 1, 1), true},
        {"walled in", {"1..", "01.", "1.."}, Laid({0, 0}, 1, 1, 1, 1), true},
        {"roll wider than the board", {"...", "...", "0.."}, Laid({0, 0}, 1, 1, 4, 1), false},
        {"empty selection", {"...", "...", "0.."}, {}, false},
    };
    for (const Case& c : cases) {
        BotSearch search;
        ScriptedRandom random(0);
        EXPECT_FALSE(search.Choose(Testing::FromText(c.rows), 0, c.selection, {true, true}, random))
            << c.name;
        EXPECT_EQ(search.NoGrowthCells(), c.noGrowth) << c.name;
        EXPECT_TRUE(random.calls.empty()) << c.name;
    }
}

TEST(BotSearchTest, DrawStaysInsideTheCandidatesWhateverTheSourceSays) {
    for (int answer : {-5, 0, 2, 3, 99}) {
        ScriptedRandom random(answer);
        const std::optional<int> index = BotSearch::DrawIndex(3, random);
        ASSERT_TRUE(index.has_value());
        EXPECT_GE(*index, 0);
        EXPECT_LT(*index, 3);
    }
}

// Random boards grown like matches, every laying direction, rule set (joining by a corner too)
// and some odd shapes:
// the bitset search must list exactly the plain search's offsets in the plain search's order.
TEST(BotSearchTest, AgreesWithThePlainSearchOnRandomBoards) {
    std::mt19937 rng(20261225);
    BotSearch search;
    int nonEmpty = 0;
    for (int round = 0; round < 400; ++round) {
        const int side = std::uniform_int_distribution<int>(3, 30)(rng);
        Board board(side, side);
        const int players = std::uniform_int_distribution<int>(1, 4)(rng);
        const int fills = std::uniform_int_distribution<int>(0, 40)(rng);
        for (int i = 0; i < fills; ++i) {
            std::uniform_int_distribution<int> at(0, side - 1);
            std::uniform_int_distribution<int> die(1, 6);
            board.Fill({at(rng), at(rng), die(rng), die(rng)}, i % players,
                       static_cast<FillMode>(i % 3));
        }
        const int player = std::uniform_int_distribution<int>(0, players - 1)(rng);
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 16) != 0};
        std::uniform_int_distribution<int> die(1, 6);
        const int dx = (round & 4) ? 1 : -1;
        const int dy = (round & 8) ? 1 : -1;
        Cells selection = Laid({std::uniform_int_distribution<int>(-3, side + 3)(rng), side / 2},
                               dx, dy, die(rng), die(rng));
        if (round % 5 == 0) {
            selection.push_back(selection.front());  // a repeated cell still fills the box
        }
        if (round % 7 == 0 && selection.size() > 2) {
            selection.erase(selection.begin() + 1);  // a shape with a hole
        }
        const Cells expected = PlainSearch(board, player, selection, rules);
        nonEmpty += expected.empty() ? 0 : 1;
        ASSERT_EQ(search.Find(board, player, selection, rules), expected) << "round " << round;
        ExpectChooseMatchesList(search, board, player, selection, rules, expected);
    }
    EXPECT_GT(nonEmpty, 200);
}

// Boards up to a whole word wide, of any proportions, and rolls past the dice's six: the
// row windows of the bitset search reach the word's top bit and the board's top row.
TEST(BotSearchTest, AgreesWithThePlainSearchOnWideAndTallBoards) {
    std::mt19937 rng(20261226);
    BotSearch search;
    int nonEmpty = 0;
    for (int round = 0; round < 80; ++round) {
        const int width = std::uniform_int_distribution<int>(33, Board::kMaxSide)(rng);
        const int height = std::uniform_int_distribution<int>(1, Board::kMaxSide)(rng);
        Board board(width, height);
        std::uniform_int_distribution<int> side(1, 10);
        for (int i = 0; i < 60; ++i) {
            board.Fill(
                {std::uniform_int_distribution<int>(0, width - 1)(rng),
                 std::uniform_int_distribution<int>(0, height - 1)(rng), side(rng), side(rng)},
                i % 3, FillMode::ReplaceOther);
        }
        const int player = round % 3;
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 16) != 0};
        const Cells selection = Laid({width - 1, height - 1}, (round & 4) ? 1 : -1,
                                     (round & 8) ? 1 : -1, side(rng), side(rng));
        const Cells expected = PlainSearch(board, player, selection, rules);
        nonEmpty += expected.empty() ? 0 : 1;
        ASSERT_EQ(search.Find(board, player, selection, rules), expected)
            << "round " << round << " board " << width << "x" << height;
        ExpectChooseMatchesList(search, board, player, selection, rules, expected);
    }
    EXPECT_GT(nonEmpty, 40) << nonEmpty;
}

// The game's generator, with every range it was asked for written down.
class LoggedRandom : public RandomSource {
public:
    explicit LoggedRandom(std::uint64_t seed) : random_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        calls.push_back({minInclusive, maxExclusive});
        return random_.Range(minInclusive, maxExclusive);
    }
    std::vector<std::pair<int, int>> calls;

private:
    SeededRandom random_;
};

// Find, Choose under several seeds and LegalPlaces of every die size answer as the generic
// search (sizes read at run time, every row prepared on every call) answered.
void ExpectAsTheGenericSearch(BotSearch& search, Testing::GenericBotSearch& generic,
                              const Board& board, int player, const Cells& selection,
                              const PlacementRules& rules) {
    ASSERT_EQ(search.Find(board, player, selection, rules),
              generic.Find(board, player, selection, rules));
    EXPECT_EQ(search.NoGrowthCells(), generic.NoGrowthCells());
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        LoggedRandom a(seed);
        LoggedRandom b(seed);
        ASSERT_EQ(search.Choose(board, player, selection, rules, a),
                  generic.Choose(board, player, selection, rules, b))
            << "seed " << seed;
        ASSERT_EQ(a.calls, b.calls) << "seed " << seed;
    }
    for (int width = 1; width <= 6; ++width) {
        for (int height = 1; height <= 6; ++height) {
            ASSERT_EQ(search.LegalPlaces(board, player, width, height, rules),
                      generic.LegalPlaces(board, player, width, height, rules))
                << width << "x" << height;
            ASSERT_TRUE(std::ranges::equal(search.PlaceRows(), generic.PlaceRows()))
                << width << "x" << height;
            for (int y = 0; y < board.Height(); ++y) {
                ASSERT_EQ(search.GrowthRowOf(y), generic.GrowthRowOf(y)) << "row " << y;
            }
        }
    }
}

// The same candidates and the same draw for the same seed as before the search was specialised:
// every turn of played matches, one search kept across them while the board changes in place,
// under the match's rules and every other rule set; then random boards, laying directions and
// shapes that are no rectangle.
TEST(BotSearchTest, ListsAndDrawsAsTheGenericSearchDid) {
    BotSearch search;
    Testing::GenericBotSearch generic;
    int turns = 0;
    for (const Testing::PlayedMatch& match : Testing::PlayedMatches()) {
        Testing::ReplayMatch(
            match.setup, match.seed, [&](const Board& board, const Testing::PlayedPosition& at) {
                SCOPED_TRACE(match.name + " turn " + std::to_string(at.turn));
                ++turns;
                // Every third turn under another rule set, so the kept rows meet a change of
                // rules on an unchanged board too.
                PlacementRules rules = at.rules;
                ExpectAsTheGenericSearch(search, generic, board, at.player, at.selection, rules);
                if (at.turn % 3 == 0) {
                    rules = {!rules.checkTheir, !rules.checkOther, !rules.cornerTouch};
                    ExpectAsTheGenericSearch(search, generic, board, at.player, at.selection,
                                             rules);
                    ExpectAsTheGenericSearch(search, generic, board, (at.player + 1) % 4,
                                             at.selection, rules);
                }
            });
    }
    EXPECT_GT(turns, 300);

    std::mt19937 rng(20270105);
    std::uniform_int_distribution<int> die(1, 6);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int width = std::uniform_int_distribution<int>(1, Board::kMaxSide)(rng);
        const int height = std::uniform_int_distribution<int>(1, Board::kMaxSide)(rng);
        Board board(width, height);
        for (int i = 0; i < 50; ++i) {
            board.Fill({std::uniform_int_distribution<int>(0, width - 1)(rng),
                        std::uniform_int_distribution<int>(0, height - 1)(rng), die(rng), die(rng)},
                       i % 4, static_cast<FillMode>(i % 3));
        }
        const PlacementRules rules{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        Cells selection = Laid({width / 2, height / 2}, (round & 8) ? 1 : -1, (round & 16) ? 1 : -1,
                               die(rng), die(rng));
        if (round % 5 == 0) {
            selection.push_back(selection.front());  // a repeated cell still fills the box
        }
        if (round % 7 == 0 && selection.size() > 2) {
            selection.erase(selection.begin() + 1);  // a shape with a hole
        }
        ExpectAsTheGenericSearch(search, generic, board, round % 4, selection, rules);
    }
}

// One search asked again and again: every change of the board, the player, the rules or the
// roll between calls shows in the answer, whether the board changed in place, was copied over
// or is a new board where the last one lay, with as many changes behind it.
TEST(BotSearchTest, ASearchAskedAgainSeesEveryChange) {
    BotSearch search;
    const Cells roll = Laid({0, 0}, 1, 1, 2, 1);
    auto expectPlain = [&](const Board& board, int player, const Cells& selection,
                           const PlacementRules& rules, const char* step) {
        EXPECT_EQ(search.Find(board, player, selection, rules),
                  PlainSearch(board, player, selection, rules))
            << step;
        ScriptedRandom random(0);
        const std::optional<Cell> chosen = search.Choose(board, player, selection, rules, random);
        const Cells plain = PlainSearch(board, player, selection, rules);
        EXPECT_EQ(chosen, plain.empty() ? std::nullopt : std::optional<Cell>(plain.front()))
            << step;
    };
    Board board = Testing::FromText({
        ".....",
        ".....",
        "..1..",
        ".....",
        "0....",
    });
    expectPlain(board, 0, roll, {true, true}, "first call");
    expectPlain(board, 0, roll, {true, true}, "same call again");
    board.SetOwner({1, 0}, 1);
    expectPlain(board, 0, roll, {true, true}, "a cell changed in place");
    expectPlain(board, 0, roll, {false, false}, "other rules");
    expectPlain(board, 0, roll, {false, false, true}, "corner joins");
    expectPlain(board, 1, roll, {true, true}, "another player");
    expectPlain(board, 1, Laid({0, 0}, 1, 1, 1, 2), {true, true}, "another roll");
    board.Fill({2, 1, 2, 2}, 1, FillMode::KeepOther);
    expectPlain(board, 1, Laid({0, 0}, 1, 1, 1, 2), {true, true}, "the player's own fill");
    board.Fill({0, 0, 5, 1}, 1, FillMode::ReplaceOther);
    board.SetOwner({4, 4}, 0);
    expectPlain(board, 0, roll, {true, true}, "filled in place");
    board = Testing::FromText({".....", ".....", ".....", ".....", "....0"});
    expectPlain(board, 0, roll, {true, true}, "copied over");
    board.Clear();
    board.AddToRow(0, 2, 0b100);
    expectPlain(board, 0, roll, {true, true}, "cleared, then a row added");
    // Boards built in turn at one place, each with one change behind it.
    for (int x = 0; x < 5; ++x) {
        Board fresh(5, 5);
        fresh.SetOwner({x, 2}, 0);
        expectPlain(fresh, 0, roll, {true, true}, "a new board at the same place");
    }
}

}  // namespace
}  // namespace ZoneControl::Model
