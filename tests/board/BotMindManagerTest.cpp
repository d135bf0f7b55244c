/*
 * Checks how the bot finds a place for a rolled selection. Growth cells, the free neighbours of a
 * player's territory, are combined with the cells of the selection into candidate placements; the
 * rules filter these, and a random draw picks one. Many tests seed the shared random source, make
 * the expected draw themselves, seed it again and then let the bot draw, so the order and number
 * of draws are part of what is checked. The last test compares the bot's choice with the model's
 * chooser at three levels.
 */
#include "board/BotMindManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BoardFixture.h"
#include "core/ui/PlatformRandomSource.h"
#include "model/BotChooser.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using namespace BoardTest;
using Platform::CaptureLog;
using Platform::LogLevel;
using Rules = BotMindManager::IntersectionRules;
using SearchData = BotMindManager::SearchData;
using Combinations = BotMindManager::Combinations;
using Combination = BotMindManager::Combination;

class BotMindManagerTest : public BoardFixture {
protected:
    // Takes the player's own cells and the other players' cells from the map as they are at this
    // moment, so the territory must be painted first.
    SearchData Search(TileRef tile, const Cells& selection) const {
        return SearchData(tile, map->layer_players, map->mapSize, selection, map->GetTheir(tile),
                          map->GetOther(tile));
    }

    // One version per layer, in a fixed order. Equal lists before and after a call show that no
    // layer was written, even with the same tiles.
    std::vector<std::uint64_t> Versions() const {
        std::vector<std::uint64_t> versions;
        for (const TileLayer* layer : {map->layer_map, map->layer_players, map->layer_markers,
                                       map->layer_mask, map->layer_selections, map->layer_debug}) {
            versions.push_back(layer->version());
        }
        return versions;
    }
};

TEST_F(BotMindManagerTest, CornerPlayerCandidatesFollowGrowthCellsThenRectangleCells) {
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    const Cells selection = map->AddSelection({0, 0, 0}, {1, 1}, {2, 1});
    const SearchData search = Search(&tileA, selection);
    // The territory cell (0, 0) has two more neighbours, but they lie outside the board.
    EXPECT_EQ(BotMindManager::GetMarkerPlaces(search), (Cells{{1, 0, 0}, {0, 1, 0}}));

    struct Case {
        Rules rules;
        Combinations expected;
    };
    // From growth cell (1, 0), the roll's first cell gives (1, 0)-(2, 0) and its second gives (0,
    // 0)-(1, 0), which covers the player's own cell and survives only without checkTheir. From (0,
    // 1) the second cell would reach x = -1, so only (0, 1)-(1, 1) remains.
    const Case cases[] = {
        {{true, true}, {{{1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}}},
        {{false, true}, {{{1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BotMindManager::FindPlaceCombination(search, c.rules), c.expected)
            << "checkTheir " << c.rules.checkTheir;
    }

    // The bot's move is the candidate drawn from the shared random source.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Platform::Random::Seed(seed);
        // Makes the draw that the bot will make: one number below the count of candidates, here 0
        // or 1. Seeding again below lets the bot repeat it.
        const int expected = Platform::Random::Range(0, 2);
        // The previous round moved the selection to its placement, so the roll is laid out again.
        map->ClearSelection();
        map->AddSelection({0, 0, 0}, {1, 1}, {2, 1});
        Platform::Random::Seed(seed);
        ASSERT_TRUE(bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize, selection,
                                       cases[0].rules, true));
        EXPECT_EQ(map->GetSelection(), cases[0].expected[static_cast<std::size_t>(expected)]);
        EXPECT_EQ(CellsOf(map->layer_mask, &diagonalsTile),
                  cases[0].expected[static_cast<std::size_t>(expected)]);
    }
}

TEST_F(BotMindManagerTest, EqualOffsetsFromTwoGrowthCellsGiveOneCandidateAtItsFirstPlace) {
    // The six growth cells come in the order (1, 1), (2, 2), (2, 0), (4, 1), (3, 2), (3, 0). Each
    // combines with both cells of the selection, which makes 12 placements, and the two repeats
    // leave 10. The order matters because a random index picks from this list.
    Paint(map->layer_players, {{2, 1, 0}, {3, 1, 0}}, &tileA);
    const Cells selection{{0, 0, 0}, {1, 0, 0}};
    // (3, 2) with the second cell repeats (2, 2) with the first; likewise (3, 0) and (2, 0).
    const Combinations expected{
        {{1, 1, 0}, {2, 1, 0}}, {{0, 1, 0}, {1, 1, 0}}, {{2, 2, 0}, {3, 2, 0}},
        {{1, 2, 0}, {2, 2, 0}}, {{2, 0, 0}, {3, 0, 0}}, {{1, 0, 0}, {2, 0, 0}},
        {{4, 1, 0}, {5, 1, 0}}, {{3, 1, 0}, {4, 1, 0}}, {{3, 2, 0}, {4, 2, 0}},
        {{3, 0, 0}, {4, 0, 0}},
    };
    EXPECT_EQ(BotMindManager::FindPlaceCombination(Search(&tileA, selection), Rules{}), expected);
    // The candidate is listed as (2, 2), (3, 2); the order of the cells within a placement does
    // not count.
    EXPECT_TRUE(BotMindManager::ContainsCombination(expected, {{3, 2, 0}, {2, 2, 0}}));
    EXPECT_FALSE(BotMindManager::ContainsCombination(expected, {{5, 5, 0}, {6, 5, 0}}));
}

TEST_F(BotMindManagerTest, OtherPlayersCellsBlockOnlyWithCheckOther) {
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    // The cell at (2, 0) lies under a candidate and blocks it. The one at (1, 2) only touches (0,
    // 1)-(1, 1), which is not enough to block.
    Paint(map->layer_players, {{2, 0, 0}, {1, 2, 0}}, &tileB);
    const Cells selection = map->AddSelection({0, 0, 0}, {1, 1}, {2, 1});
    const SearchData search = Search(&tileA, selection);
    EXPECT_EQ(BotMindManager::FindPlaceCombination(search, Rules{true, true}),
              (Combinations{{{0, 1, 0}, {1, 1, 0}}}));
    EXPECT_EQ(BotMindManager::FindPlaceCombination(search, Rules{true, false}),
              (Combinations{{{1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}}));
    // The public rule filter agrees.
    EXPECT_EQ(BotMindManager::ApplyRules({{{1, 0, 0}, {2, 0, 0}},
                                          {{-1, 1, 0}, {0, 1, 0}},
                                          {{0, 0, 0}, {1, 0, 0}},
                                          {{0, 1, 0}, {1, 1, 0}}},
                                         search, Rules{true, true}),
              (Combinations{{{0, 1, 0}, {1, 1, 0}}}));
}

TEST_F(BotMindManagerTest, WalledInTerritoryLogsAndFindsNoPlace) {
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    // Both neighbours inside the board are taken. Switching the rules off does not help, because
    // they filter placements and here there is no growth cell to start one from.
    Paint(map->layer_players, {{1, 0, 0}, {0, 1, 0}}, &tileB);
    const Cells selection = map->AddSelection({0, 0, 0}, {1, 1}, {1, 1});
    CaptureLog capture;
    EXPECT_FALSE(bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize, selection,
                                    Rules{false, false}, true));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"markerPlaces.Count = 0"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    // A failed search leaves the roll where it was.
    EXPECT_EQ(map->GetSelection(), selection);
}

// The turn's search reads the territory layer into a model board; whatever the selection's
// shape (a hole, repeated cells, cells at another z, which the board cannot hold and the list
// search answers), the drawn placement must be the list search's candidate for the same draw.
TEST_F(BotMindManagerTest, BoardSearchAndListSearchDrawTheSameCandidate) {
    Paint(map->layer_players, {{3, 3, 0}, {4, 3, 0}, {3, 4, 0}}, &tileA);
    Paint(map->layer_players, {{5, 3, 0}, {5, 4, 0}, {2, 2, 0}, {9, 9, 0}}, &tileB);
    const Cells rectangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // Candidates come in an order that depends on the order of the selection's cells, so the
    // rectangle laid right to left is a case of its own: the same index must still give the same
    // placement.
    const struct {
        const char* name;
        Cells selection;
    } cases[] = {
        {"rectangle", rectangle},
        {"rectangle laid right to left", {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"repeated cell", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
        {"hole", {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}}},
        {"one z above", {{0, 0, 1}, {1, 0, 1}}},
        {"two z", {{0, 0, 0}, {1, 0, 1}}},
    };
    // Counts the rounds that really compared a placement; the check after the loops uses it.
    int placed = 0;
    for (const auto& c : cases) {
        for (const Rules rules : {Rules{false, false}, Rules{true, false}, Rules{false, true}}) {
            const Combinations candidates =
                BotMindManager::FindPlaceCombination(Search(&tileA, c.selection), rules);
            for (std::uint64_t seed : {3u, 8u}) {
                Platform::Random::Seed(seed);
                // An empty list has no valid range to draw from, and the index goes unused in that
                // case.
                const int index = candidates.empty() ? 0
                                                     : Platform::Random::Range(
                                                           0, static_cast<int>(candidates.size()));
                map->ClearSelection();
                Platform::Random::Seed(seed);
                const bool found = bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize,
                                                      c.selection, rules, true);
                ASSERT_EQ(found, !candidates.empty()) << c.name;
                if (!found) {
                    continue;
                }
                const Combination& expected = candidates[static_cast<std::size_t>(index)];
                // Read from the layer, so the cells come in the layer's order and each one once,
                // while the candidate keeps the order and the repeats of the selection.
                const Cells drawn = CellsOf(map->layer_selections, &selectionTile);
                // Comparing in both directions makes sure that neither list has a cell the other
                // lacks, whichever way a single comparison treats repeats.
                EXPECT_TRUE(BotMindManager::EqualsCombination(drawn, expected) &&
                            BotMindManager::EqualsCombination(expected, drawn))
                    << c.name << " seed " << seed;
                ++placed;
            }
        }
    }
    // There are 36 rounds: six selections, three rule sets and two seeds. Without this check the
    // test would pass even if every search came back empty.
    EXPECT_GT(placed, 20);
}

TEST_F(BotMindManagerTest, AskingWithoutPlacingChangesNoLayer) {
    Paint(map->layer_players, {{0, 0, 0}, {1, 0, 0}}, &tileA);
    Paint(map->layer_players, {{14, 14, 0}}, &tileB);
    const Cells selection = map->AddSelection({0, 0, 0}, {1, 1}, {3, 2});
    // Taken after the roll is laid out, since laying it out writes to the layers itself.
    const std::vector<std::uint64_t> before = Versions();
    EXPECT_TRUE(bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize, selection,
                                   Rules{true, true}, false));
    EXPECT_EQ(Versions(), before);
    // No legal place: also false without touching anything.
    EXPECT_FALSE(bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize,
                                    map->AddSelection({0, 0, 0}, {1, 1}, {15, 15}),
                                    Rules{true, true}, false));
}

TEST_F(BotMindManagerTest, DebugControlsStepThroughTheCandidates) {
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    map->AddSelection({0, 0, 0}, {1, 1}, {2, 1});
    // The three cell lists are left empty here; DebugFindSelection() fills them from the board, as
    // the logged counts 2, 1 and 0 show. It has to run before DebugFind(), which searches with
    // them.
    bot->debugSearchData = SearchData(&tileA, map->layer_players, map->mapSize, {}, {}, {});
    bot->debugRules = Rules{true, true};
    {
        CaptureLog capture;
        bot->DebugFindSelection();
        bot->DebugFind();
        EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"selection = 2 their = 1 other = 0",
                                                             "combinations = 2"}));
    }
    ASSERT_EQ(bot->debugResult.size(), 2u);
    // The index starts at 0 and wraps at both ends: with two candidates it goes to 1, back to 0,
    // and Previous() from 0 lands on 1.
    bot->Next();
    EXPECT_EQ(bot->currentID, 1);
    EXPECT_EQ(CellsOf(map->layer_debug, &debugTile), (Cells{{0, 1, 0}, {1, 1, 0}}));
    bot->Next();
    EXPECT_EQ(bot->currentID, 0);
    bot->Previous();
    EXPECT_EQ(bot->currentID, 1);
    // Moves the selection to the candidate at the current index, here the second one.
    bot->MoveSelection();
    EXPECT_EQ(map->GetSelection(), (Cells{{0, 1, 0}, {1, 1, 0}}));

    // With nothing found there is no candidate to show: a warning, and the board stays.
    bot->debugResult.clear();
    CaptureLog capture;
    bot->Next();
    bot->MoveSelection();
    // One warning from each of the two calls.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(map->GetSelection(), (Cells{{0, 1, 0}, {1, 1, 0}}));
}

TEST_F(BotMindManagerTest, GrowthCellsComeFromTheGivenLayerAndTheRulesFromTheBoard) {
    // On this layer the player has the growth cells (1, 0) and (0, 1), both free. On the board the
    // first is held by the other player, and the given player has no cells there at all.
    TileLayer elsewhere;
    Paint(&elsewhere, {{0, 0, 0}}, &tileA);
    Paint(map->layer_players, {{1, 0, 0}}, &tileB);
    const Cells roll{{0, 0, 0}};
    for (bool checkOther : {false, true}) {
        Platform::Random::Seed(3);
        // Without checkOther there are two candidates to draw from; with it the board's cell at
        // (1, 0) rules one out, and the draw from a single candidate is always 0.
        const int index = Platform::Random::Range(0, checkOther ? 1 : 2);
        const Cells expected = checkOther || index == 1 ? Cells{{0, 1, 0}} : Cells{{1, 0, 0}};
        Platform::Random::Seed(3);
        ASSERT_TRUE(bot->CheckAndPlace(&tileA, &elsewhere, map->mapSize, roll,
                                       Rules{true, checkOther}, true));
        EXPECT_EQ(map->GetSelection(), expected) << "checkOther " << checkOther;
    }
}

TEST_F(BotMindManagerTest, WithoutABoardTheSearchFindsNothing) {
    bot->mapManager = nullptr;
    Paint(map->layer_players, {{0, 0, 0}}, &tileA);
    CaptureLog capture;
    EXPECT_FALSE(
        bot->CheckAndPlace(&tileA, map->layer_players, map->mapSize, {{0, 0, 0}}, Rules{}, true));
    // A missing map is reported as one error and answered like a search without a result.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace

namespace {

// The turn's choice reaches the model with the level, the corner rule and the fill: the same
// answer and the same draws as the model's chooser on the board's own Board.
TEST_F(BotMindManagerTest, TheTurnsChoiceIsTheModelsAtEveryLevelAndRule) {
    Paint(map->layer_players, {{2, 2, 0}, {3, 2, 0}, {3, 3, 0}}, &tileA);
    Paint(map->layer_players, {{5, 5, 0}, {6, 6, 0}, {1, 6, 0}}, &tileB);
    const ZoneControl::Model::Board* board = map->ModelBoard();
    ASSERT_NE(board, nullptr);
    const int player = map->ModelPlayer(&tileA);
    // Works out the cells of a 3 by 2 roll without laying it on the board, so the layers stay as
    // painted for every round.
    const Cells roll = MapManager::SelectionCells({0, 0, 0}, {1, 1}, {3, 2});
    ZoneControl::Model::Cells cells;
    for (CellPos cell : roll) {
        // The model's cells have no z, so it is dropped here.
        cells.push_back({cell.x, cell.y});
    }
    ZoneControl::Model::BotChooser chooser;
    for (ZoneControl::Model::BotLevel level :
         {ZoneControl::Model::BotLevel::Easy, ZoneControl::Model::BotLevel::Normal,
          ZoneControl::Model::BotLevel::Hard}) {
        // The three low bits switch checkOther, the corner rule and the fill: variant 5, binary
        // 101, checks the others' cells, leaves the corner rule off and replaces the others'
        // cells. All eight combinations are run at each level.
        for (int variant = 0; variant < 8; ++variant) {
            Rules rules;
            rules.checkOther = (variant & 1) != 0;
            rules.cornerTouch = (variant & 2) != 0;
            rules.fill = (variant & 4) != 0 ? ZoneControl::Model::FillMode::ReplaceOther
                                            : ZoneControl::Model::FillMode::KeepOther;
            ZoneControl::Model::BotTable table;
            // The table has its own copy of the fill and must agree with the rules, or the two
            // sides would be solving different problems.
            table.fill = rules.fill;
            // All three choices of a round start from the same seed; otherwise equal answers would
            // prove nothing.
            Platform::Random::Seed(5);
            Orvel::Core::Helps::PlatformRandomSource random;
            const std::optional<ZoneControl::Model::Cell> expected =
                chooser.Choose(level, *board, player, cells,
                               {false, rules.checkOther, rules.cornerTouch}, table, random);
            // One more draw after the choice, as a mark of how far the sequence has advanced.
            const int after = random.Range(0, 1000000);
            ASSERT_TRUE(expected.has_value());

            Platform::Random::Seed(5);
            // Here the roll is given by start, direction and size instead of by its cells.
            const std::optional<ZoneControl::Model::Rect> rect =
                bot->ChooseRect(&tileA, {0, 0, 0}, {1, 1}, {3, 2}, rules, level);
            ASSERT_TRUE(rect.has_value());
            EXPECT_EQ((ZoneControl::Model::Cell{rect->x, rect->y}), *expected)
                << "level " << static_cast<int>(level) << " variant " << variant;
            // This object draws from the shared source, so getting the same number as before means
            // that the bot used up as many draws as the model's chooser did.
            EXPECT_EQ(random.Range(0, 1000000), after);

            Platform::Random::Seed(5);
            const std::optional<Combination> placed =
                bot->ChoosePlace(&tileA, map->layer_players, map->mapSize, roll, rules, level);
            ASSERT_TRUE(placed.has_value());
            // The roll's first cell is (0, 0), so the first cell of the placement is the very cell
            // the model chose, put back on z = 0.
            EXPECT_EQ(placed->front(), (CellPos{expected->x, expected->y, 0}));
        }
    }
}

}  // namespace
