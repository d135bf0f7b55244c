/*
 * Checks without a scene how finished players turn into the text keys and values of the verdict
 * and of the ranking rows. Each test describes a match as a list of slots, which a helper turns
 * into real player objects in the same order. The functions under test get plain pointers to them,
 * so a position in the list is the slot that the expected numbers refer to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "match/PlayerInfo.h"
#include "scenes/FinishRanking.h"
#include "scenes/FinishReveal.h"

using ZoneControl::Scenes::FinishRanking;
using ZoneControl::Scenes::FinishReveal;
using Type = Orvel::Game::ZoneControl::PlayerInfo::Type;

namespace {

struct Slot {
    Type type;
    int score;
    // Decides only between equal scores: in ABotBeatsTheHuman a bot with 90 points and 0 lives
    // still wins.
    int lives;
};

struct VerdictCase {
    const char* name;
    std::vector<Slot> slots;
    // The values hold the winner's slot number counted from one, as text; they are empty when the
    // key names nobody.
    FinishReveal::Verdict expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of VerdictCase;
// without it a failure would print the parameter's raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.name;
}

class FinishVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// Owns the players for as long as the pointers in seen are used, so it must outlive every call
// that reads them.
struct Players {
    explicit Players(const std::vector<Slot>& slots) {
        for (const Slot& slot : slots) {
            auto player = std::make_unique<Orvel::Game::ZoneControl::PlayerInfo>();
            player->type = slot.type;
            player->Score(slot.score);
            player->Life(slot.lives);
            // Taken before the move below, which leaves player null. The address stays valid when
            // owned grows, since only the unique_ptrs move.
            seen.push_back(player.get());
            owned.push_back(std::move(player));
        }
    }
    std::vector<std::unique_ptr<Orvel::Game::ZoneControl::PlayerInfo>> owned;
    std::vector<const Orvel::Game::ZoneControl::PlayerInfo*> seen;
};

// The best score wins, more lives break an equal score, and only a full tie is a tie; the one
// human of a match against bots is spoken to, several humans are named by number.
TEST_P(FinishVerdictTest, NamesTheWinnerOrTheTie) {
    const Players players(GetParam().slots);
    const FinishReveal::Verdict verdict = FinishReveal::Judge(players.seen);
    EXPECT_EQ(verdict.key, GetParam().expected.key);
    EXPECT_EQ(verdict.values, GetParam().expected.values);
}

// Numbers count every slot, empty ones too: in EmptySlotsTakeNoPart the 500 points are ignored, 7
// beats 5, and the winner in the third slot is "3". The closing lambda makes each case name part
// of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Matches, FinishVerdictTest,
    ::testing::Values(VerdictCase{"TheOnlyHumanWins",
                                  {{Type::Player, 120, 1}, {Type::Bot, 80, 3}},
                                  {"Finish/YouWon", {}}},
                      VerdictCase{"ABotBeatsTheHuman",
                                  {{Type::Player, 40, 0}, {Type::Bot, 80, 2}, {Type::Bot, 90, 0}},
                                  {"Finish/BotWinner", {"3"}}},
                      VerdictCase{"HotSeatNamesTheHuman",
                                  {{Type::Player, 40, 0}, {Type::Player, 50, 1}},
                                  {"Finish/Winner", {"2"}}},
                      VerdictCase{"MoreLivesBreakAnEqualScore",
                                  {{Type::Bot, 60, 0}, {Type::Bot, 60, 2}, {Type::Player, 10, 0}},
                                  {"Finish/BotWinner", {"2"}}},
                      VerdictCase{"EqualScoreAndLivesIsATie",
                                  {{Type::Player, 60, 1}, {Type::Bot, 60, 1}, {Type::Bot, 10, 3}},
                                  {"Finish/Tie", {}}},
                      VerdictCase{"EmptySlotsTakeNoPart",
                                  {{Type::None, 500, 3}, {Type::Bot, 5, 0}, {Type::Bot, 7, 0}},
                                  {"Finish/BotWinner", {"3"}}},
                      VerdictCase{"NoPlayersNoVerdict", {}, {"", {}}}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// The ranking's rows: the one human against bots is "You" whatever the place, humans sharing
// the device are named by slot as the turn lines name them, bots and empty slots stay plain.
TEST(FinishRowNameTest, NamesOnlyTheHumansRows) {
    using Name = FinishRanking::Name;
    // Expected names run parallel to the slots, with {} for a plain row. In HotSeatWithABot the
    // second human is "3", because the bot takes up slot 2.
    const struct {
        const char* name;
        std::vector<Slot> slots;
        std::vector<Name> expected;
    } cases[] = {
        {"OneHumanAgainstBots",
         {{Type::Bot, 90, 3}, {Type::Player, 10, 0}, {Type::Bot, 50, 1}},
         {{}, {"Finish/You", {}}, {}}},
        {"HotSeatWithABot",
         {{Type::Player, 10, 0}, {Type::Bot, 50, 1}, {Type::Player, 30, 2}},
         {{"Finish/PlayerName", {"1"}}, {}, {"Finish/PlayerName", {"3"}}}},
        {"EmptySlotsAreNoHumans",
         {{Type::None, 0, 0}, {Type::Player, 10, 3}, {Type::Bot, 5, 0}},
         {{}, {"Finish/You", {}}, {}}},
        {"BotsOnly", {{Type::Bot, 10, 0}, {Type::Bot, 20, 1}}, {{}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Players players(c.slots);
        for (std::size_t slot = 0; slot < c.expected.size(); ++slot) {
            EXPECT_EQ(FinishRanking::NameOf(players.seen, slot), c.expected[slot]) << slot;
        }
        EXPECT_EQ(FinishRanking::NameOf(players.seen, c.slots.size()), Name{});  // no such slot
    }
}

}  // namespace
