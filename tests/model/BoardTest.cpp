/*
 * Checks the board by drawing positions as text, changing them and comparing owners, counts, cell
 * lists and versions with results worked out by hand. The drawings list the highest row first
 * while y counts up from the last string, so (0, 0) is the lower-left character. FromText builds a
 * board and ToText turns it back, which lets a whole position be compared at once. Several tests
 * are tables of cases run through one loop. The order inside the expected cell lists matters as
 * much as their content.
 */
#include "model/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/BoardText.h"

namespace ZoneControl::Model {
namespace {

using Testing::FromText;
using Testing::ToText;

TEST(BoardTest, OwnersCountsAndCellListsInRowOrder) {
    Board board = FromText({
        "..1",
        "0.1",
        "00.",
    });
    EXPECT_EQ(board.Owner({0, 0}), 0);
    EXPECT_EQ(board.Owner({2, 2}), 1);
    // kNone answers both for a free cell and for a position off the board, so the owner alone does
    // not tell the two apart.
    EXPECT_EQ(board.Owner({1, 1}), Board::kNone);
    EXPECT_EQ(board.Owner({3, 0}), Board::kNone);
    EXPECT_EQ(board.Owner({0, -1}), Board::kNone);
    EXPECT_EQ(board.Count(0), 3);
    EXPECT_EQ(board.Count(1), 2);
    EXPECT_EQ(board.CountFree(), 4);
    // Lists run from y = 0 upwards and by x within a row, so (1, 0) comes before (0, 1).
    EXPECT_EQ(board.PlayerCells(0), (Cells{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(board.FreeCells(), (Cells{{2, 0}, {1, 1}, {0, 2}, {1, 2}}));

    // Off-board cells and unknown owners change nothing; kNone frees a cell.
    const Board before = board;
    board.SetOwner({5, 0}, 1);
    board.SetOwner({1, 1}, Board::kMaxPlayers);
    board.SetOwner({1, 1}, -2);
    EXPECT_EQ(board, before);
    board.SetOwner({0, 0}, Board::kNone);
    // (2, 2) belongs to player 1 until here, so this also shows a cell being taken from its
    // previous owner.
    board.SetOwner({2, 2}, 0);
    EXPECT_EQ(ToText(board), (std::vector<std::string>{"..0", "0.1", ".0."}));
}

TEST(BoardTest, SidesAreClampedAndWideRowsUseTheWholeWord) {
    // A side out of range is brought to the nearest limit rather than refused: -3 becomes 0 and
    // 100 becomes kMaxSide.
    EXPECT_EQ(Board(-3, 5).Width(), 0);
    EXPECT_EQ(Board(100, 5).Width(), Board::kMaxSide);
    Board wide(64, 1);
    // Columns 0 and 63 are the two end bits of the row. Growth must stay inside it: column 63
    // grows only to 62 and column 0 only to 1, with nothing carried round to the opposite end.
    wide.SetOwner({63, 0}, 2);
    wide.SetOwner({0, 0}, 2);
    EXPECT_EQ(wide.Count(2), 2);
    EXPECT_EQ(wide.GrowthCells(2), (Cells{{1, 0}, {62, 0}}));
    EXPECT_EQ(wide.CountFree(), 62);
}

// A board is full only when its last free cell is taken, also where a row fills a whole word.
TEST(BoardTest, FullOnlyWithoutAFreeCell) {
    // It does not matter who owns the cells, so the small boards are split among several players.
    // The three 64-wide rows have no free cell, one in column 63 and one in column 0; a mask that
    // lost either end bit would give a wrong answer.
    struct Case {
        std::vector<std::string> rows;
        bool full;
    };
    const Case cases[] = {
        {{"01", "10"}, true},
        {{"01", ".0"}, false},
        {{"0000", "1111", "2223"}, true},
        {{std::string(64, '0')}, true},
        {{std::string(63, '0') + "."}, false},
        {{"." + std::string(63, '0')}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromText(c.rows).Full(), c.full) << c.rows.front();
    }
    Board board = FromText({"0.", "11"});
    // The upper row is "0.", so this takes the one free cell, (1, 1). Freeing (0, 0) afterwards
    // must turn the answer back, since fullness follows the present owners.
    board.Fill({1, 1, 1, 1}, 1, FillMode::KeepOther);
    EXPECT_TRUE(board.Full());
    board.SetOwner({0, 0}, Board::kNone);
    EXPECT_FALSE(board.Full());
}

// The growth cells come in the order the board marks them: own cells in row order, each with
// its sides left, right, up, down, every cell once.
TEST(BoardTest, GrowthCellsFollowTheMarkingOrder) {
    // In the shared neighbour case player 0 owns (2, 0) and (1, 1). The first lists (1, 0), (3, 0)
    // and (2, 1); the second then adds only (0, 1) and (1, 2), because its right and lower sides
    // are already there.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cells expected;
    };
    const std::vector<Case> cases = {
        {"corner", {"...", "...", "0.."}, {{1, 0}, {0, 1}}},
        {"middle", {"...", ".0.", "..."}, {{0, 1}, {2, 1}, {1, 2}, {1, 0}}},
        {"shared neighbour listed by its first owner cell",
         {"....", ".0..", "..0."},
         {{1, 0}, {3, 0}, {2, 1}, {0, 1}, {1, 2}}},
        {"blocked by others", {"1..", "01.", "0.."}, {{1, 0}}},
        {"none when surrounded", {".1.", "101", ".1."}, {}},
        {"nothing owned", {"...", "...", "..."}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromText(c.rows).GrowthCells(0), c.expected) << c.name;
    }
}

// Joining by a corner adds the corner neighbours after each owner cell's sides, in the order
// left-up, left-down, right-up, right-down; a cell already listed by a side stays where it is.
TEST(BoardTest, CornerTouchAddsCornerNeighboursAfterTheSides) {
    // In the diagonal line, (0, 0) lists (1, 0) and (0, 1), then (1, 1) adds its sides (2, 1) and
    // (1, 2) before its free corners (0, 2) and (2, 0). Nothing is left for (2, 2) to add.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cells expected;
    };
    const std::vector<Case> cases = {
        {"corner", {"...", "...", "0.."}, {{1, 0}, {0, 1}, {1, 1}}},
        {"middle",
         {"...", ".0.", "..."},
         {{0, 1}, {2, 1}, {1, 2}, {1, 0}, {0, 2}, {0, 0}, {2, 2}, {2, 0}}},
        {"diagonal line", {"..0", ".0.", "0.."}, {{1, 0}, {0, 1}, {2, 1}, {1, 2}, {0, 2}, {2, 0}}},
        {"sides blocked, a corner free", {"1.", "01"}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromText(c.rows).GrowthCells(0, true), c.expected) << c.name;
        // GrowthRow must give the same cells as a mask for each row, with bit x for column x. In
        // the "corner" case the rows from y = 0 up are 0b010, 0b011 and 0.
        for (int y = 0; y < static_cast<int>(c.rows.size()); ++y) {
            Board::Row row = 0;
            for (Cell cell : c.expected) {
                row |= cell.y == y ? Board::Row{1} << cell.x : 0;
            }
            EXPECT_EQ(FromText(c.rows).GrowthRow(0, y, true), row) << c.name << " row " << y;
        }
    }
    // Without the rule the corner-only cell is no growth cell.
    EXPECT_EQ(FromText({"1.", "01"}).GrowthCells(0), Cells{});
}

// Player 0 owns (0, 0), (1, 0) and (0, 1), so its growth cells are (2, 0), (1, 1) and (0, 2);
// cornerTouch adds (1, 2). A legal rectangle lies wholly on the board and covers at least one of
// them. checkTheir then forbids covering own cells, and checkOther those of other players.
TEST(BoardTest, LegalityUnderTheRules) {
    const Board board = FromText({
        ".....",
        "..11.",
        "0.11.",
        "00...",
    });
    struct Case {
        const char* name;
        Rect rect;
        PlacementRules rules;
        bool legal;
    };
    const PlacementRules none{};
    const PlacementRules their{true, false};
    const PlacementRules other{false, true};
    const PlacementRules both{true, true};
    const PlacementRules corner{false, false, true};
    const PlacementRules cornerOther{false, true, true};
    const std::vector<Case> cases = {
        {"covers a growth cell only", {2, 0, 2, 1}, both, true},
        {"off the right side", {4, 0, 2, 1}, none, false},
        {"below the board", {2, -1, 1, 2}, none, false},
        {"touches no growth cell", {4, 2, 1, 2}, none, false},
        {"over own cells, rule off", {0, 0, 3, 1}, other, true},
        {"over own cells, checkTheir", {0, 0, 3, 1}, their, false},
        {"over other cells, rule off", {1, 1, 2, 1}, their, true},
        {"over other cells, checkOther", {1, 1, 2, 1}, other, false},
        {"entirely own cells", {0, 0, 2, 1}, none, false},
        {"empty rectangle", {2, 0, 0, 1}, none, false},
        {"whole board, no rules", {0, 0, 5, 4}, none, true},
        {"touches only by a corner", {1, 2, 1, 1}, none, false},
        {"touches only by a corner, cornerTouch", {1, 2, 1, 2}, corner, true},
        {"corner and forbidden cells, cornerTouch", {1, 2, 2, 1}, cornerOther, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.IsLegal(c.rect, 0, c.rules), c.legal) << c.name;
    }
    // Player 0 may lay this same rectangle; an index past the last player is refused.
    EXPECT_FALSE(board.IsLegal({2, 0, 2, 1}, Board::kMaxPlayers, none));
}

TEST(BoardTest, FillModesTreatOtherCellsAsTold) {
    const Board start = FromText({
        "....",
        ".11.",
        "0011",
    });
    struct Case {
        FillMode mode;
        std::vector<std::string> expected;
        // Counts the cells whose owner changed, not the cells covered. Of the eight covered cells
        // on the board two are free, four are player 1's and two are already player 0's: KeepOther
        // changes 2, the other modes 2 + 4 = 6.
        int changed;
    };
    const std::vector<Case> cases = {
        {FillMode::KeepOther, {"....", "0110", "0011"}, 2},
        {FillMode::ClearOther, {"....", "0..0", "00.."}, 6},
        {FillMode::ReplaceOther, {"....", "0000", "0000"}, 6},
    };
    for (const Case& c : cases) {
        Board board = start;
        // Reaches past the right side: the cells off the board are left out.
        EXPECT_EQ(board.Fill({0, 0, 6, 2}, 0, c.mode), c.changed);
        EXPECT_EQ(ToText(board), c.expected);
        // A cell has one owner or none, so the counts must still add up to 4 x 3 = 12. A cell left
        // with two owners would raise the sum.
        EXPECT_EQ(board.Count(0) + board.Count(1) + board.CountFree(), 12);
    }
}

// A turn on the model alone: whether the rectangle may go there, and the board after it is
// laid in the given mode.
TEST(BoardTest, TurnsOnBoardsUnderRulesAndFillModes) {
    const PlacementRules none{};
    const PlacementRules their{true, false};
    const PlacementRules other{false, true};
    const PlacementRules both{true, true};
    // Rules and mode are independent: the rules decide whether the rectangle may lie there, the
    // mode what becomes of other players' cells under it. The mode is not read for an illegal
    // case.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int player;
        Rect rect;
        PlacementRules rules;
        bool legal;
        FillMode mode;
        std::vector<std::string> after;  // when legal
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"second player grows into free cells",
         {"..11",
          "...1",
          "0...",
          "00.."}, 1, {1, 1, 2, 2}, both, true, FillMode::KeepOther,
         {"..11",
          ".111",
          "011.",
          "00.."}},
        {"checkTheir alone lets a capture through",
         {"22..",
          "2.3.",
          "..3.",
          "...."}, 2, {1, 2, 2, 1}, their, true, FillMode::ReplaceOther,
         {"22..",
          "222.",
          "..3.",
          "...."}},
        {"checkOther forbids it",
         {"22..",
          "2.3.",
          "..3.",
          "...."}, 2, {1, 2, 2, 1}, other, false, FillMode::KeepOther, {}},
        {"clearing frees every other player's covered cell",
         {"0...",
          "02..",
          "11..",
          "...."}, 1, {0, 1, 3, 2}, none, true, FillMode::ClearOther,
         {"0...",
          "..1.",
          "111.",
          "...."}},
        {"keeping leaves them and fills the free cells",
         {"0...",
          "02..",
          "11..",
          "...."}, 1, {0, 1, 3, 2}, none, true, FillMode::KeepOther,
         {"0...",
          "021.",
          "111.",
          "...."}},
        {"a diagonal neighbour is no growth cell",
         {"....",
          "....",
          ".0..",
          "...."}, 0, {2, 2, 2, 2}, none, false, FillMode::KeepOther, {}},
        {"next to another territory only",
         {"....",
          "...1",
          "0...",
          "...."}, 0, {2, 2, 1, 1}, none, false, FillMode::KeepOther, {}},
        {"a player with no cells cannot place",
         {"....",
          "..1.",
          "....",
          "...."}, 3, {0, 0, 2, 2}, none, false, FillMode::KeepOther, {}},
        {"the whole board over everyone",
         {"3..1",
          "....",
          "....",
          "0..2"}, 3, {0, 0, 4, 4}, none, true, FillMode::ReplaceOther,
         {"3333",
          "3333",
          "3333",
          "3333"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Board board = FromText(c.rows);
        EXPECT_EQ(board.IsLegal(c.rect, c.player, c.rules), c.legal) << c.name;
        // Fill does not ask about legality itself, so the caller has to check first, as here.
        if (c.legal) {
            board.Fill(c.rect, c.player, c.mode);
            EXPECT_EQ(ToText(board), c.after) << c.name;
        }
    }
}

// The version follows the owners, not the way there: the same owners reached by any mutation,
// a copy or a new board give the same version; any change of an owner, even one undone by
// another player's fill, gives another.
TEST(BoardTest, TheVersionFollowsTheOwners) {
    const Board drawn = FromText({
        ".1..",
        "0011",
        "00..",
    });
    Board bySteps(4, 3);
    bySteps.Fill({0, 0, 2, 2}, 0, FillMode::KeepOther);
    bySteps.Fill({1, 1, 3, 2}, 1, FillMode::KeepOther);  // keeps (1, 1), takes the rest
    // The second fill took two cells more than the drawing has; freeing them brings the board to
    // the same owners by a detour.
    bySteps.SetOwner({2, 2}, Board::kNone);
    bySteps.SetOwner({3, 2}, Board::kNone);
    Board byRows(4, 3);
    // AddToRow takes cells from whoever holds them: player 1 gets all of row 1, then player 0
    // takes columns 0 and 1, which leaves "0011". The lowest bit is the leftmost column.
    byRows.AddToRow(1, 1, 0b1111);
    byRows.AddToRow(0, 1, 0b0011);
    byRows.AddToRow(0, 0, 0b0011);
    byRows.AddToRow(1, 2, 0b0010);
    // Comparing versions proves something only for equal boards, so a mismatch here ends the test.
    ASSERT_EQ(bySteps, drawn);
    ASSERT_EQ(byRows, drawn);
    EXPECT_EQ(bySteps.Version(), drawn.Version());
    EXPECT_EQ(byRows.Version(), drawn.Version());
    // Starts with another size, so the assignment has to replace everything the copy held.
    Board copy(9, 9);
    copy = drawn;
    EXPECT_EQ(copy.Version(), drawn.Version());

    struct Change {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*apply)(Board&);
    };
    const Change changes[] = {
        {"a free cell taken",
         [](Board& b) {
             b.SetOwner({3, 0}, 2);
         }},
        {"a cell freed",
         [](Board& b) {
             b.SetOwner({0, 0}, Board::kNone);
         }},
        {"a cell changing hands",
         [](Board& b) {
             b.SetOwner({2, 1}, 0);
         }},
        {"a fill",
         [](Board& b) {
             b.Fill({2, 0, 2, 1}, 3, FillMode::KeepOther);
         }},
        {"a fill clearing others",
         [](Board& b) {
             b.Fill({1, 1, 2, 2}, 0, FillMode::ClearOther);
         }},
        {"a row added", [](Board& b) { b.AddToRow(2, 2, 0b1000); }},
        {"cleared", [](Board& b) { b.Clear(); }},
    };
    // Each new version is looked up among all the earlier ones, so the changes must differ from
    // one another as well as from the drawn board.
    std::vector<std::uint64_t> seen{drawn.Version()};
    for (const Change& change : changes) {
        Board changed = drawn;
        change.apply(changed);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), changed.Version()), seen.end())
            << change.name;
        seen.push_back(changed.Version());
    }
    // Changes that leave the owners as they were leave the version too; an empty board of any
    // size has the version of a cleared one.
    Board same = drawn;
    // (9, 9) is off the board, the next two calls touch cells player 0 already has, and (3, 2) is
    // taken and freed again. A version that merely counted changes would fail here.
    same.SetOwner({9, 9}, 0);
    same.SetOwner({0, 0}, 0);
    same.Fill({0, 0, 2, 1}, 0, FillMode::ReplaceOther);
    same.SetOwner({3, 2}, 1);
    same.SetOwner({3, 2}, Board::kNone);
    EXPECT_EQ(same.Version(), drawn.Version());
    Board cleared = drawn;
    cleared.Clear();
    EXPECT_EQ(cleared.Version(), Board(4, 3).Version());
    // Equal versions therefore do not imply equal sizes; code that depends on the size must
    // compare it separately.
    EXPECT_EQ(Board(30, 30).Version(), Board().Version());
}

}  // namespace
}  // namespace ZoneControl::Model
