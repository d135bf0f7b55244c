/*
 * Pins how SeatLevels hands out bot levels: the list is filled up with Easy to the player count,
 * and the match index then turns it round the seats. Fixed examples show the turning, and a full
 * round shows that it favours no seat.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/headless/MatchSetup.h"

using namespace ZoneControl::Frontend::Headless;
using ZoneControl::Model::BotLevel;

namespace {

constexpr BotLevel E = BotLevel::Easy;
constexpr BotLevel N = BotLevel::Normal;
constexpr BotLevel H = BotLevel::Hard;

TEST(SeatLevelsTest, DifferentLevelsTurnRoundTheSeatsOneSeatAMatch) {
    const struct {
        int players;
        std::vector<BotLevel> listed;
        std::uint64_t index;
        std::vector<BotLevel> seats;
    } cases[] = {
        {4, {}, 3, {E, E, E, E}},  {3, {N, N, N}, 1, {N, N, N}},  // all alike: nothing to turn
        {4, {H}, 0, {H, E, E, E}},                                // the rest of the list plays Easy
        {4, {H}, 1, {E, E, E, H}}, {4, {H}, 2, {E, E, H, E}},    {4, {H}, 7, {E, H, E, E}},
        {3, {H, N}, 1, {N, E, H}}, {2, {H, N}, 2, {H, N}},
    };
    // Seat s gets entry (s + index) % players of the filled list. For {H, N} and three players
    // that list is H, N, E, so index 1 gives N, E, H.
    for (const auto& c : cases) {
        MatchSetup setup;
        setup.players = c.players;
        setup.levels = c.listed;
        EXPECT_EQ(SeatLevels(setup, c.index), c.seats)
            << c.players << " players, match " << c.index;
    }
}

// Over as many matches as seats, every level sits in every seat exactly as often as listed.
TEST(SeatLevelsTest, OverARoundOfMatchesEachSeatPlaysEveryListedLevel) {
    MatchSetup setup;
    setup.players = 4;
    setup.levels = {H, N, N};
    std::vector<std::vector<int>> count(4, std::vector<int>(3, 0));
    for (std::uint64_t index = 0; index < 4; ++index) {
        const std::vector<BotLevel> seats = SeatLevels(setup, index);
        for (std::size_t seat = 0; seat < seats.size(); ++seat) {
            // The level's numeric value picks the column, so {1, 2, 1} reads Easy once, Normal
            // twice, Hard once.
            ++count[seat][static_cast<std::size_t>(seats[seat])];
        }
    }
    for (const std::vector<int>& seat : count) {
        EXPECT_EQ(seat, (std::vector<int>{1, 2, 1}));
    }
}

}  // namespace
