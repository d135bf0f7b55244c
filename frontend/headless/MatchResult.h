#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace ZoneControl::Frontend::Headless {

// The outcome of one bot match: plain data of fixed size, cheap to copy between threads.
struct MatchResult {
    static constexpr int kSlots = 4;

    std::uint64_t index = 0;  // match number within the run, from 0
    std::uint64_t seed = 0;   // the match's own seed
    std::int32_t players = 0;
    std::int32_t cells = 0;        // cells on the board
    std::int32_t turns = 0;        // turns started, the last (losing) one included
    std::int32_t finished = 0;     // 1: the match reached an ending; 0: stopped at the turn cap
    std::int32_t logProblems = 0;  // warning and error lines the match wrote
    // Per slot, in turn order; slots past `players` hold -1 or 0.
    std::array<std::int32_t, kSlots> ranking{-1, -1, -1, -1};  // slots, best first
    std::array<std::int32_t, kSlots> corner{-1, -1, -1, -1};   // corner index 0..3
    std::array<std::int32_t, kSlots> score{};
    std::array<std::int32_t, kSlots> lives{};
    std::array<std::int32_t, kSlots> skips{};
    std::array<std::int32_t, kSlots> level{};  // the bot's Model::BotLevel, as a number

    int winner() const { return ranking[0]; }
    // The first two places have the same score and lives.
    bool sharedFirst() const {
        return players > 1 && ranking[1] >= 0 &&
               score[static_cast<std::size_t>(ranking[0])] ==
                   score[static_cast<std::size_t>(ranking[1])] &&
               lives[static_cast<std::size_t>(ranking[0])] ==
                   lives[static_cast<std::size_t>(ranking[1])];
    }

    bool operator==(const MatchResult&) const = default;
};

static_assert(std::is_trivially_copyable_v<MatchResult>);

}  // namespace ZoneControl::Frontend::Headless
