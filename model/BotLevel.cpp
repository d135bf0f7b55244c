/*
 * Converts bot levels to names and back through one table, whose order must match the enumerators
 * because both directions cast between index and level.
 */
#include "model/BotLevel.h"

#include <array>

namespace ZoneControl::Model {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"easy", "normal", "hard"};

}  // namespace

std::string_view BotLevelName(BotLevel level) {
    return kNames[static_cast<std::size_t>(level)];
}

std::optional<BotLevel> BotLevelFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<BotLevel>(i);
        }
    }
    return std::nullopt;
}

}  // namespace ZoneControl::Model
