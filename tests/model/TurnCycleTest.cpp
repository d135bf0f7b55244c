/*
 * Drives the turn cycle without a board: scores and dice are handed in, and the tests watch the
 * phases, lives, endings and ranking that result. A match begins with Restart and BeginTurn; a
 * turn then goes through StartRoll, and either Rolled and Place or Skip, to CloseTurn, which says
 * whether the match goes on. These steps carry the turn number, so late calls can be refused. Two
 * helpers play whole turns for the table tests, which cover the stalled ending and the ending
 * variants, and the last test saves a cycle mid-turn and compares its continuation with a restored
 * one.
 */
#include "model/TurnCycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZoneControl::Model {
namespace {

using Turn = TurnCycle::Turn;

// A fresh match of the given seats, at the first seat's turn.
TurnCycle Started(const std::vector<SeatKind>& kinds) {
    // Both calls are needed: after Restart alone there is no phase and the current seat is -1.
    TurnCycle cycle(kinds);
    cycle.Restart();
    cycle.BeginTurn();
    return cycle;
}

// Rolls, places and closes the current turn; the closing's result.
TurnEnd PlayPlaced(TurnCycle& cycle) {
    // Taken once and passed to each step, as a caller holding on to its turn would do. The checks
    // are EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    const Turn turn = cycle.TurnNumber();
    EXPECT_TRUE(cycle.StartRoll(turn));
    EXPECT_TRUE(cycle.Rolled(turn, cycle.Current(), {2, 3}));
    EXPECT_TRUE(cycle.Place(turn));
    return cycle.CloseTurn(turn);
}

// The skip is taken straight from the rolling phase, with no dice result. It would be refused
// before StartRoll.
TurnEnd PlaySkipped(TurnCycle& cycle) {
    const Turn turn = cycle.TurnNumber();
    EXPECT_TRUE(cycle.StartRoll(turn));
    EXPECT_TRUE(cycle.Skip(turn));
    return cycle.CloseTurn(turn);
}

TEST(TurnCycleTest, ATurnWalksItsPhasesAndTheSeatsTakeTurnsInOrder) {
    TurnCycle cycle({SeatKind::Human, SeatKind::Bot});
    cycle.Restart();
    EXPECT_EQ(cycle.Phase(), std::nullopt);
    EXPECT_EQ(cycle.Current(), -1);

    EXPECT_EQ(cycle.BeginTurn(), 0);
    EXPECT_EQ(cycle.Step(), 1);
    // Seat 0 is human, but the first turn has no turn before it to follow.
    EXPECT_FALSE(cycle.FollowsHuman());
    const Turn turn = cycle.TurnNumber();
    EXPECT_EQ(cycle.Phase(), TurnPhase::WaitingForRoll);
    ASSERT_TRUE(cycle.StartRoll(turn));
    EXPECT_EQ(cycle.Phase(), TurnPhase::Rolling);
    ASSERT_TRUE(cycle.Rolled(turn, 0, {4, 2}));
    EXPECT_EQ(cycle.Phase(), TurnPhase::Placing);
    EXPECT_EQ(cycle.CurrentRoll(), (Roll{4, 2}));
    ASSERT_TRUE(cycle.Place(turn));
    EXPECT_EQ(cycle.Phase(), TurnPhase::Judged);
    EXPECT_EQ(cycle.CloseTurn(turn), TurnEnd::Continue);

    // The flag looks at the seat that played before: bot seat 1 follows human seat 0 here, and
    // after the wrap seat 0 follows the bot.
    EXPECT_EQ(cycle.BeginTurn(), 1);
    EXPECT_TRUE(cycle.FollowsHuman());
    EXPECT_EQ(cycle.CurrentRoll(), std::nullopt);
    // The turn of seat 1 is left unclosed; BeginTurn still moves on and counts it, which makes
    // this the third step.
    EXPECT_EQ(cycle.BeginTurn(), 0);  // wraps round
    EXPECT_FALSE(cycle.FollowsHuman());
    EXPECT_EQ(cycle.Step(), 3);
}

// Every operation that can arrive late carries its turn number; an older one, or one in a
// phase it does not belong to, changes nothing.
TEST(TurnCycleTest, StaleOrOutOfPhaseOperationsAreRefused) {
    TurnCycle cycle = Started({SeatKind::Bot, SeatKind::Bot});
    const Turn first = cycle.TurnNumber();
    cycle.BeginTurn();  // a newer turn, as a restart or a scheduled step would make
    const Turn second = cycle.TurnNumber();
    ASSERT_NE(first, second);

    EXPECT_FALSE(cycle.StartRoll(first));
    EXPECT_FALSE(cycle.Place(second));  // nothing rolled yet
    EXPECT_FALSE(cycle.Skip(second));
    // Only a judged turn can be closed, so after a refused Place and Skip the phase must still be
    // the one BeginTurn set.
    EXPECT_EQ(cycle.CloseTurn(second), TurnEnd::Refused);
    EXPECT_EQ(cycle.Phase(), TurnPhase::WaitingForRoll);

    ASSERT_TRUE(cycle.StartRoll(second));
    EXPECT_FALSE(cycle.StartRoll(second));  // one roll per turn
    EXPECT_FALSE(cycle.Rolled(first, 1, {1, 1}));
    // The turn number is right but belongs to seat 1, so the seat is checked as well as the
    // number.
    EXPECT_FALSE(cycle.Rolled(second, 0, {1, 1}));  // not that seat's turn
    ASSERT_TRUE(cycle.Rolled(second, 1, {1, 1}));
    EXPECT_FALSE(cycle.Rolled(second, 1, {5, 5}));  // a second result
    // The refused second result must not overwrite the first, so the roll is still 1 and 1.
    EXPECT_EQ(cycle.CurrentRoll(), (Roll{1, 1}));

    cycle.Stop();
    EXPECT_EQ(cycle.Phase(), std::nullopt);
    EXPECT_FALSE(cycle.Place(second));
    // The skip refused earlier must not have cost a life, and lives stay readable after Stop.
    EXPECT_EQ(cycle.SeatAt(1).lives, TurnCycle::kStartLives);
}

TEST(TurnCycleTest, ASkipCostsALifeAndASeatWithoutLivesEndsTheMatch) {
    TurnCycle cycle = Started({SeatKind::Human, SeatKind::Bot});
    // Each pass is one round: seat 0 skips and loses a life, seat 1 places and loses none. The
    // loop leaves seat 0 with one life and the turn, so the next skip is its last.
    for (int lives = TurnCycle::kStartLives - 1; lives > 0; --lives) {
        EXPECT_EQ(PlaySkipped(cycle), TurnEnd::Continue);
        EXPECT_EQ(cycle.SeatAt(0).lives, lives);
        cycle.BeginTurn();
        EXPECT_EQ(PlayPlaced(cycle), TurnEnd::Continue);
        cycle.BeginTurn();
    }
    // Read before the skip, because the number is needed after the match has finished to show that
    // it no longer counts as current.
    const Turn last = cycle.TurnNumber();
    EXPECT_EQ(PlaySkipped(cycle), TurnEnd::Finished);
    EXPECT_TRUE(cycle.Out(0));
    EXPECT_FALSE(cycle.Out(1));
    EXPECT_TRUE(cycle.Finished());
    EXPECT_FALSE(cycle.IsCurrent(last));  // nothing of the last turn acts any more
}

// Two seats on a 100-cell board, the stalled ending after two rounds: the closings are
// counted from the last new low of free cells.
struct StallCase {
    const char* name;
    // Whole rounds without a new low that end the match; 0 turns this ending off.
    int rounds;
    std::vector<int> ownedAfterEachTurn;  // cells owned after each turn (all seat 0's)
    // Counted from 1, which leaves 0 free to mean never.
    int finishesAtTurn;                   // 0: never
};

// Empty, since each test builds its own cycle; it only carries the parameter type.
class StallTable : public ::testing::TestWithParam<StallCase> {};

TEST_P(StallTable, EndsAfterWholeRoundsWithoutANewLow) {
    const StallCase& c = GetParam();
    TurnCycle cycle = Started({SeatKind::Bot, SeatKind::Bot});
    cycle.SetStallEnding(c.rounds, 100);
    int finishedAt = 0;
    for (std::size_t i = 0; i < c.ownedAfterEachTurn.size() && finishedAt == 0; ++i) {
        // Set before the turn is played, because the closing compares the free cells of that
        // moment with the lowest seen so far.
        cycle.SetScore(0, c.ownedAfterEachTurn[i]);
        if (PlayPlaced(cycle) == TurnEnd::Finished) {
            finishedAt = static_cast<int>(i) + 1;
        } else {
            // Only a match that goes on gets another turn; after a finish the loop stops.
            cycle.BeginTurn();
        }
    }
    EXPECT_EQ(finishedAt, c.finishesAtTurn);
}

// Two rounds of two seats allow four closings without a new low. Flat case: turn 1 leaves 95 cells
// free, a new low, and turns 2 to 5 add none, so turn 5 ends it. In the next case turn 4 lowers
// the free cells to 91 and the count starts over, so turns 5 to 8 are needed. The names become
// part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Stalls, StallTable,
    ::testing::Values(StallCase{"FlatFromTheStart", 2, {5, 5, 5, 5, 5, 5, 5}, 5},
                      StallCase{"ANewLowStartsOver", 2, {5, 5, 5, 9, 9, 9, 9, 9, 9}, 8},
                      StallCase{"GrowingNeverStalls", 2, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
                      StallCase{"OffWithNoRounds", 0, {5, 5, 5, 5, 5, 5, 5, 5}, 0}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

TEST(TurnCycleTest, RankingIsByScoreThenLivesThenSeat) {
    struct Case {
        std::vector<int> scores;
        std::vector<int> lives;
        std::vector<int> ranking;
    };
    // In the first case seat 2 leads with 12 in spite of its single life. Seats 0, 1 and 3 tie on
    // 10; seat 3 has fewer lives and comes last, and seats 0 and 1 tie again and keep seat order.
    const Case cases[] = {
        {{10, 10, 12, 10}, {3, 3, 1, 2}, {2, 0, 1, 3}},
        {{4, 4}, {1, 2}, {1, 0}},
        {{0, 0, 0}, {3, 3, 3}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        TurnCycle cycle(std::vector<SeatKind>(c.scores.size(), SeatKind::Bot));
        for (int seat = 0; seat < cycle.Seats(); ++seat) {
            cycle.SetScore(seat, c.scores[static_cast<std::size_t>(seat)]);
            cycle.SetLives(seat, c.lives[static_cast<std::size_t>(seat)]);
        }
        EXPECT_EQ(cycle.Ranking(), c.ranking);
    }
}

// A scripted match under the ending variants: 'p' places (the seat gains `cellsPerPlace`),
// 's' skips. Every turn but the last must continue and the last must end as told.
struct VariantCase {
    const char* name;
    int seats;
    bool lastStanding;
    bool fullBoardEnds;
    // Cells the summed scores must reach for the full board ending; left at 0 where a case does
    // not depend on it.
    int boardCells;
    int cellsPerPlace;
    std::string script;
    std::string seatsPlayed;  // the seat of each turn
    // When false, the last turn must continue like the others.
    bool finished;
    // Seats in the order they left, which the expected values show filled only under lastStanding.
    std::vector<int> outOrder;
    std::vector<int> ranking;
};

class TurnCycleVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(TurnCycleVariantTest, PlaysAndEndsAsTheVariantsSay) {
    const VariantCase& c = GetParam();
    TurnCycle cycle(std::vector<SeatKind>(static_cast<std::size_t>(c.seats), SeatKind::Bot));
    // The variants are set before the restart, so these tests also need Restart to keep them.
    cycle.SetVariants(c.lastStanding, c.fullBoardEnds, c.boardCells);
    cycle.Restart();
    std::string played;
    for (std::size_t i = 0; i < c.script.size(); ++i) {
        const int seat = cycle.BeginTurn();
        played += static_cast<char>('0' + seat);
        if (c.script[i] == 'p') {
            // The gain is added before the turn closes so that the closing already sees it. With 5
            // cells and 2 for each place the sums are 2, 4 and 6, and the third turn fills the
            // board.
            cycle.SetScore(seat, cycle.SeatAt(seat).score + c.cellsPerPlace);
        }
        const TurnEnd end = c.script[i] == 'p' ? PlayPlaced(cycle) : PlaySkipped(cycle);
        const bool last = i + 1 == c.script.size();
        // Fatal, because once one turn ends differently the rest of the script no longer matches
        // the seats it was written for.
        ASSERT_EQ(end, last && c.finished ? TurnEnd::Finished : TurnEnd::Continue)
            << "turn " << i + 1;
    }
    EXPECT_EQ(played, c.seatsPlayed);
    EXPECT_EQ(cycle.OutOrder(), c.outOrder);
    EXPECT_EQ(cycle.Ranking(), c.ranking);
}

// The scripts rely on three starting lives. In "sppsppsspsps" seat 0 skips on turns 1, 4 and 7 and
// leaves, seat 1 skips on turns 8, 10 and 12 and leaves, and seat 2 remains, which ends the match.
// In "sspss" the placement on turn 3 clears the earlier skips; seats 0 and 1 skip again but seat 2
// has not, so play continues. Scores may add up to more than the board holds: reaching the cell
// count is enough.
INSTANTIATE_TEST_SUITE_P(
    Variants, TurnCycleVariantTest,
    ::testing::Values(
        VariantCase{"OffTheFirstSeatOutEndsIt",
                    3,
                    false,
                    false,
                    0,
                    1,
                    "sppspps",
                    "0120120",
                    true,
                    {},
                    {1, 2, 0}},
        VariantCase{
            "OffARoundOfSkipsPlaysOn", 3, false, false, 0, 1, "sssp", "0120", false, {}, {0, 1, 2}},
        VariantCase{"LastStandingPassesOverTheSeatThatIsOut",
                    3,
                    true,
                    false,
                    0,
                    1,
                    "sppsppsppp",
                    "0120120121",
                    false,
                    {0},
                    {1, 2, 0}},
        VariantCase{"LastStandingEndsWhenOneIsLeft",
                    3,
                    true,
                    false,
                    0,
                    1,
                    "sppsppsspsps",
                    "012012012121",
                    true,
                    {0, 1},
                    {2, 1, 0}},
        // Equal scores: lives first, then who left later.
        VariantCase{"LastStandingRanksTheLaterOutHigher",
                    3,
                    true,
                    false,
                    0,
                    0,
                    "sppsppsspsps",
                    "012012012121",
                    true,
                    {0, 1},
                    {2, 1, 0}},
        VariantCase{"LastStandingEndsAfterARoundWithoutAPlacement",
                    3,
                    true,
                    false,
                    0,
                    1,
                    "sss",
                    "012",
                    true,
                    {},
                    {0, 1, 2}},
        // A seat that left does not count in the round: the two still in must both skip.
        VariantCase{"LastStandingRoundCountsOnlySeatsStillIn",
                    3,
                    true,
                    false,
                    0,
                    1,
                    "sppsppsss",
                    "012012012",
                    true,
                    {0},
                    {1, 2, 0}},
        VariantCase{"APlacementStartsTheRoundOver",
                    3,
                    true,
                    false,
                    0,
                    1,
                    "sspss",
                    "01201",
                    false,
                    {},
                    {2, 0, 1}},
        VariantCase{"FullBoardEndsWhenTheScoresCoverIt",
                    2,
                    false,
                    true,
                    5,
                    2,
                    "ppp",
                    "010",
                    true,
                    {},
                    {0, 1}},
        VariantCase{"WithoutFullBoardAFullBoardPlaysOn",
                    2,
                    false,
                    false,
                    5,
                    2,
                    "pppp",
                    "0101",
                    false,
                    {},
                    {0, 1}}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// A snapshot holds everything: a cycle restored from one plays on exactly as the one saved.
TEST(TurnCycleTest, ARestoredSnapshotContinuesExactly) {
    TurnCycle cycle(std::vector<SeatKind>{SeatKind::Human, SeatKind::Bot, SeatKind::Bot});
    // Both ending settings are made on this cycle only; the restored one must get them from the
    // snapshot.
    cycle.SetStallEnding(2, 40);
    cycle.SetVariants(true, true, 40);
    cycle.Restart();
    const std::string script =
        "sppspps"
        "spspppppsps";
    // Returns the result of each closing without judging it, so two cycles can be compared turn by
    // turn over the same stretch of script.
    auto play = [&script](TurnCycle& c, std::size_t from, std::size_t to) {
        std::vector<TurnEnd> ends;
        for (std::size_t i = from; i < to; ++i) {
            const int seat = c.BeginTurn();
            if (script[i] == 'p') {
                c.SetScore(seat, c.SeatAt(seat).score + 1);
            }
            ends.push_back(script[i] == 'p' ? PlayPlaced(c) : PlaySkipped(c));
        }
        return ends;
    };
    play(cycle, 0, 8);
    // Mid-turn too: rolled, not yet placed.
    cycle.BeginTurn();
    ASSERT_TRUE(cycle.StartRoll(cycle.TurnNumber()));
    ASSERT_TRUE(cycle.Rolled(cycle.TurnNumber(), cycle.Current(), {5, 2}));
    // The first eight turns read "sppsppss": seat 0 spends its last life on the seventh and
    // leaves, then seat 1 skips on the eighth. The seat that left is listed as out and no longer
    // among the recent skips.
    const TurnCycle::Snapshot saved = cycle.Save();
    EXPECT_EQ(saved.outOrder, std::vector<int>{0});
    EXPECT_EQ(saved.skippedSince, std::vector<int>{1});

    // Built without seats, so these too must come from the snapshot.
    TurnCycle restored;
    restored.Restore(saved);
    EXPECT_EQ(restored, cycle);
    EXPECT_EQ(restored.Save(), saved);
    // Finishes the open turn on both cycles by hand, which stands for script position 8; that is
    // why the play below resumes at 9.
    for (TurnCycle* c : {&cycle, &restored}) {
        ASSERT_TRUE(c->Place(c->TurnNumber()));
        c->CloseTurn(c->TurnNumber());
    }
    // Equal results alone could hide a difference in scores or lives, so the cycles themselves are
    // compared once more afterwards.
    EXPECT_EQ(play(restored, 9, script.size()), play(cycle, 9, script.size()));
    EXPECT_EQ(restored, cycle);
}

}  // namespace
}  // namespace ZoneControl::Model
