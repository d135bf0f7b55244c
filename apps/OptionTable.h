#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// One option of `zonecontrol`, written once: the parser registers it, the help lists it and
// `apply` checks and stores its value.
struct CommandLineOption {
    enum class Kind {
        Flag,    // takes no value
        Value,   // takes one value, as the next argument or after '='
        Answer,  // help and version: answered whatever else the line holds
    };
    // Stores `value` (empty for a flag) into the options, or returns why it is refused.
    using Apply = std::function<std::string(std::string_view name, const std::string& value,
                                            Options& options)>;

    std::string section;    // heading of its group in the help
    std::string shortName;  // such as "-h"; empty for most
    std::string name;       // such as "--players"
    std::string valueName;  // such as "N"; empty unless the kind is Value
    std::string help;       // its description; '\n' starts another line of it
    Kind kind = Kind::Flag;
    std::optional<RunMode> mode;  // the mode it chooses, if any; one mode per command line
    Apply apply;                  // none for options that only choose a mode
};

// Every option in the order the help lists them.
const std::vector<CommandLineOption>& CommandLineOptions();

// The help's layout: descriptions start at this column, and the generated --rules entry
// wraps before this width.
inline constexpr std::size_t kHelpColumn = 27;
inline constexpr std::size_t kHelpWidth = 87;

}  // namespace ZoneControl::App
