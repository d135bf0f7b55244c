#include "model/BotMatch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace ZoneControl::Model;

namespace {

// Answers every integer range with `offsets` in turn (added to the range's start; the top of
// the range once they run out) and writes down each draw it was asked for.
class ScriptedRandom final : public MatchRandom {
public:
    explicit ScriptedRandom(std::vector<int> offsets = {}) : offsets_(std::move(offsets)) {}

    int Range(int minInclusive, int maxExclusive) override {
        draws.push_back(std::to_string(minInclusive) + ".." + std::to_string(maxExclusive));
        const int offset =
            next_ < offsets_.size() ? offsets_[next_++] : maxExclusive - 1 - minInclusive;
        return minInclusive + offset;
    }
    float Value() override {
        draws.push_back("real");
        return 1.0f;
    }

    std::vector<std::string> draws;

private:
    std::vector<int> offsets_;
    std::size_t next_ = 0;
};

const std::vector<std::string> kLookDraws = {"0..8", "0..7", "0..6", "0..5"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Before the first turn every slot draws a look, then a preset of corners for two or three
// players, then each player's corner from the preset.
TEST(BotMatchTest, TheStartDrawsLooksThenThePresetThenEachCorner) {
    struct Case {
        int players;
        std::vector<int> offsets;  // the looks' four, then the corners'
        std::vector<std::string> cornerDraws;
        std::vector<int> corners;
    };
    const Case cases[] = {
        {2, {0, 0, 0, 0, 1, 1, 0}, {"0..2", "0..2", "0..1"}, {3, 1}},
        {2, {0, 0, 0, 0, 0, 0, 0}, {"0..2", "0..2", "0..1"}, {0, 2}},
        {3, {0, 0, 0, 0, 3, 2, 0, 0}, {"0..4", "0..3", "0..2", "0..1"}, {1, 3, 0}},
        {4, {0, 0, 0, 0, 3, 0, 1, 0}, {"0..4", "0..3", "0..2", "0..1"}, {3, 0, 2, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.players);
        ScriptedRandom random(test.offsets);
        EXPECT_EQ(BotMatch::DrawStart(test.players, 8, random), test.corners);
        EXPECT_EQ(random.draws, Joined(kLookDraws, test.cornerDraws));
    }
}

// Each die draws its flicker's length and pace before its face; the faces are the roll.
TEST(BotMatchTest, EachDieDrawsItsAnimationBeforeItsFace) {
    ScriptedRandom random({0, 3, 4, 1});
    EXPECT_EQ(BotMatch::RollDice(random), (Roll{4, 2}));
    EXPECT_EQ(random.draws,
              (std::vector<std::string>{"5..10", "real", "1..7", "5..10", "real", "1..7"}));
}

// On a 2 x 2 board with every die a six, the first player's corner rectangle covers the whole
// board. The second player, owning nothing, lays at its corner whatever lies there; the first
// finds no free cell next to its own, skips and loses a life each turn, and with the last one
// the match ends. The rules decide what the second player's rectangle does.
TEST(BotMatchTest, AWalledInPlayerSkipsUntilOutOrTheMatchStalls) {
    struct Case {
        const char* rules;
        int stalledRounds;
        int turns;
        bool finished;
        std::array<int, 4> scores;
        std::array<int, 4> lives;
        std::array<int, 4> skips;
    };
    const Case cases[] = {
        // Keeping other cells: the second player never gains one; three skips end it.
        {"", 4, 7, true, {4, 0}, {0, 3}, {3, 0}},
        // Clearing: the two wipe the board in turn and nobody skips; four rounds without a
        // new low of free cells end it.
        {"clearOther", 4, 9, true, {4, 0}, {3, 3}, {0, 0}},
        // Without the stalled ending only the cap stops it.
        {"clearOther", 0, 50, false, {0, 0}, {3, 3}, {0, 0}},
        // Replacing: each takes the whole board back from its corner; only the cap stops it.
        {"replaceOther", 4, 50, false, {0, 4}, {3, 3}, {0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.rules) + " " + std::to_string(test.stalledRounds));
        BotMatchSetup setup;
        setup.width = setup.height = 2;
        setup.corners = {0, 2};
        EnableRule(setup.rules, test.rules);
        setup.stalledRoundsToFinish = test.stalledRounds;
        setup.maxTurns = 50;
        ScriptedRandom random;
        BotMatch match;
        const BotMatchOutcome outcome = match.Play(setup, random);
        EXPECT_EQ(outcome.turns, test.turns);
        EXPECT_EQ(outcome.finished, test.finished);
        EXPECT_EQ(outcome.scores, test.scores);
        EXPECT_EQ(outcome.lives, test.lives);
        EXPECT_EQ(outcome.skips, test.skips);
        // Score first, then lives, then slot order.
        EXPECT_EQ(outcome.ranking, (test.scores[1] > test.scores[0] ? std::vector<int>{1, 0}
                                                                    : std::vector<int>{0, 1}));
    }
}

// The same walled-in board under the ending variants: the first player takes the whole 2 x 2
// board and then skips, while the others lay nothing at their corners.
TEST(BotMatchTest, TheEndingVariantsDecideWhenTheWalledInMatchEnds) {
    struct Case {
        const char* rules;
        std::vector<int> corners;
        int turns;
        bool finished;
        std::array<int, 4> lives;
        std::vector<int> ranking;
    };
    const Case cases[] = {
        {"", {0, 1, 2}, 10, true, {0, 3, 3}, {0, 1, 2}},
        // Out of lives is out; the two left place every turn, so only the cap stops it.
        {"lastStanding", {0, 1, 2}, 50, false, {0, 3, 3}, {0, 1, 2}},
        {"fullBoardEnds", {0, 2}, 1, true, {3, 3}, {0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rules);
        BotMatchSetup setup;
        setup.width = setup.height = 2;
        setup.corners = test.corners;
        EnableRule(setup.rules, test.rules);
        setup.maxTurns = 50;
        ScriptedRandom random;
        BotMatch match;
        const BotMatchOutcome outcome = match.Play(setup, random);
        EXPECT_EQ(outcome.turns, test.turns);
        EXPECT_EQ(outcome.finished, test.finished);
        EXPECT_EQ(outcome.lives, test.lives);
        EXPECT_EQ(outcome.scores[0], 4);
        EXPECT_EQ(outcome.ranking, test.ranking);
    }
}

// Levels listed as all Easy play the described match, draw for draw.
TEST(BotMatchTest, EasyLevelsPlayTheMatchWithoutLevels) {
    BotMatchSetup plain;
    BotMatchSetup easy;
    easy.levels.assign(4, BotLevel::Easy);
    SeededRandom a(99);
    SeededRandom b(99);
    BotMatch match;
    const BotMatchOutcome without = match.Play(plain, a, BotMatch::Record::Turns);
    const BotMatchOutcome with = match.Play(easy, b, BotMatch::Record::Turns);
    EXPECT_EQ(with.record, without.record);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

// A seeded match from the upper-left and lower-right corners, where rectangles grow down and
// to the left: the rolls, the rectangles the search chose and the scores, turn by turn.
TEST(BotMatchTest, ASeededMatchPlaysItsRecordedTurns) {
    struct Expected {
        int turn;
        int slot;
        Roll roll;
        Rect placed;
        std::array<int, 2> scores;
    };
    const Expected expected[] = {
        {1, 0, {5, 3}, {0, 12, 5, 3}, {15, 0}},  {2, 1, {5, 1}, {10, 0, 5, 1}, {15, 5}},
        {3, 0, {4, 3}, {2, 12, 4, 3}, {18, 5}},  {4, 1, {3, 4}, {8, 1, 3, 4}, {18, 17}},
        {5, 0, {5, 6}, {4, 9, 5, 6}, {42, 17}},  {6, 1, {6, 5}, {3, 1, 6, 5}, {42, 43}},
        {7, 0, {2, 4}, {0, 10, 2, 4}, {46, 43}}, {8, 1, {1, 5}, {2, 4, 1, 5}, {46, 48}},
    };
    BotMatchSetup setup;
    setup.width = setup.height = 15;
    setup.corners = {1, 3};
    setup.rules.checkOther = true;
    setup.maxTurns = 8;
    SeededRandom random(42);
    BotMatch match;
    const BotMatchOutcome outcome = match.Play(setup, random, BotMatch::Record::Turns);
    ASSERT_EQ(outcome.record.size(), std::size(expected));
    for (std::size_t i = 0; i < outcome.record.size(); ++i) {
        const BotTurn& turn = outcome.record[i];
        SCOPED_TRACE(turn.turn);
        EXPECT_EQ(turn.turn, expected[i].turn);
        EXPECT_EQ(turn.slot, expected[i].slot);
        EXPECT_EQ(turn.roll, expected[i].roll);
        EXPECT_FALSE(turn.skipped);
        EXPECT_EQ(turn.placed, expected[i].placed);
        EXPECT_EQ((std::array<int, 2>{turn.scores[0], turn.scores[1]}), expected[i].scores);
    }
    // Stopped by the cap, not finished.
    EXPECT_EQ(outcome.turns, 8);
    EXPECT_FALSE(outcome.finished);
}
