/*
 * Feeds hand-built player lists to FinishReveal::Judge and compares the text key and the values it
 * gives back. A VerdictCase describes a list as slots of type, score and lives, and the test body
 * turns them into PlayerInfo objects in the same order. That order matters, because the expected
 * number is the winner's place in the list, counted from one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "match/PlayerInfo.h"
#include "scenes/FinishReveal.h"

using ZoneControl::Scenes::FinishReveal;
using Type = Orvel::Game::ZoneControl::PlayerInfo::Type;

namespace {

struct Slot {
    Type type;
    int score;
    int lives;
};

struct VerdictCase {
    const char* name;
    std::vector<Slot> slots;
    // An ignored slot still takes up its place: in EmptySlotsTakeNoPart the 500 of the None slot
    // is passed over, 7 beats 5, and the winner at index 2 is still called "3".
    FinishReveal::Verdict expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of VerdictCase; failures then show the name instead of raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.name;
}

class FinishVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// The best score wins, more lives break an equal score, and only a full tie is a tie; the one
// human of a match against bots is spoken to, several humans are named by number.
TEST_P(FinishVerdictTest, NamesTheWinnerOrTheTie) {
    // Keeps the players alive while Judge reads them through the raw pointers.
    std::vector<std::unique_ptr<Orvel::Game::ZoneControl::PlayerInfo>> owned;
    std::vector<const Orvel::Game::ZoneControl::PlayerInfo*> players;
    for (const Slot& slot : GetParam().slots) {
        auto player = std::make_unique<Orvel::Game::ZoneControl::PlayerInfo>();
        player->type = slot.type;
        player->Score(slot.score);
        player->Life(slot.lives);
        // The pointer has to be taken before the move below, which leaves player null.
        players.push_back(player.get());
        owned.push_back(std::move(player));
    }
    const FinishReveal::Verdict verdict = FinishReveal::Judge(players);
    EXPECT_EQ(verdict.key, GetParam().expected.key);
    EXPECT_EQ(verdict.values, GetParam().expected.values);
}

// The case name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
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

}  // namespace
