#pragma once

#include <optional>
#include <string_view>

namespace ZoneControl::Model {

// How strongly a bot plays. Easy is the uniform choice among the legal places.
enum class BotLevel { Easy, Normal, Hard };

// "easy", "normal", "hard": the names the command line and stored text use.
std::string_view BotLevelName(BotLevel level);
// None for a name that is no level (names are case-sensitive).
std::optional<BotLevel> BotLevelFromName(std::string_view name);

}  // namespace ZoneControl::Model
