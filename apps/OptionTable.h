#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// One option of `zonecontrol`, written once: the parser registers it, the help lists it,
// `apply` checks and stores its value, and the shell's completion offers it and its values.
struct CommandLineOption {
    enum class Kind {
        Flag,    // takes no value
        Value,   // takes one value, as the next argument or after '='
        Answer,  // help and version: answered whatever else the line holds
    };
    // What the shell offers for the value.
    enum class Values {
        Free,      // nothing to offer (numbers, sizes)
        File,      // a file name
        Folder,    // a folder name
        Word,      // one of `words`
        WordList,  // a comma-separated list of `words`
    };
    // Stores `value` (empty for a flag) into the options, or returns why it is refused.
    using Apply = std::function<std::string(std::string_view name, const std::string& value,
                                            Options& options)>;

    std::string section{};    // heading of its group in the help
    std::string shortName{};  // such as "-h"; empty for most
    std::string name{};       // such as "--players"
    std::string valueName{};  // such as "N"; empty unless the kind is Value
    std::string help{};       // its description; '\n' starts another line of it
    Kind kind = Kind::Flag;
    std::optional<RunMode> mode{};  // the mode it chooses, if any; one mode per command line
    Apply apply{};                  // none for options that only choose a mode
    // The modes it means something in; empty: every mode. Given with another mode, the
    // command line is refused rather than the option ignored. (Every member has an initializer,
    // so the table's entries name only what they set.)
    std::vector<RunMode> modes{};
    Values values = Values::Free;
    std::vector<std::string> words{};  // for Word and WordList
};

// Every option in the order the help lists them.
const std::vector<CommandLineOption>& CommandLineOptions();

// The help's layout: descriptions start at this column, and the generated --rules entry
// wraps before this width.
inline constexpr std::size_t kHelpColumn = 27;
inline constexpr std::size_t kHelpWidth = 87;

}  // namespace ZoneControl::App
