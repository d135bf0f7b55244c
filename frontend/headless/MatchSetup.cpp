/*
 * Lays the listed bot levels out over the seats of one match, filling a short list with Easy.
 */
#include "frontend/headless/MatchSetup.h"

#include <algorithm>

namespace ZoneControl::Frontend::Headless {

std::vector<Model::BotLevel> SeatLevels(const MatchSetup& setup, std::uint64_t index) {
    const int players = std::max(setup.players, 0);
    std::vector<Model::BotLevel> listed(static_cast<std::size_t>(players), Model::BotLevel::Easy);
    std::copy_n(setup.levels.begin(), std::min(setup.levels.size(), listed.size()), listed.begin());
    // Returning here for no players also keeps the remainder below from dividing by zero.
    if (players == 0 || std::all_of(listed.begin(), listed.end(),
                                    [&](Model::BotLevel level) { return level == listed[0]; })) {
        return listed;
    }
    std::vector<Model::BotLevel> seats(listed.size());
    // With four differing entries a, b, c, d, match 5 has shift 1 and its seats get b, c, d, a.
    const auto shift = static_cast<std::size_t>(index % static_cast<std::uint64_t>(players));
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        seats[seat] = listed[(seat + shift) % listed.size()];
    }
    return seats;
}

}  // namespace ZoneControl::Frontend::Headless
