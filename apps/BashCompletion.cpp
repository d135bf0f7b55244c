#include "apps/BashCompletion.h"

#include <map>
#include <vector>

#include "apps/OptionTable.h"

namespace ZoneControl::App {
namespace {

using Values = CommandLineOption::Values;

std::string Join(const std::vector<std::string>& words, const std::string& between) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : between) + word;
    }
    return text;
}

// The shell code that offers the values of an option.
std::string Offer(const CommandLineOption& option) {
    switch (option.values) {
        case Values::File:
            return "_zonecontrol_offer -f";
        case Values::Folder:
            return "_zonecontrol_offer -d";
        case Values::Word:
            return "_zonecontrol_offer -W '" + Join(option.words, " ") + "'";
        case Values::WordList:
            return "_zonecontrol_offer -L '" + Join(option.words, " ") + "'";
        case Values::Free:
            break;
    }
    return "# a number or a size: nothing to offer";
}

}  // namespace

std::string BashCompletionScript() {
    std::vector<std::string> names;
    // Options that offer the same values share a case; the map keeps the script stable.
    std::map<std::string, std::vector<std::string>> valueCases;
    for (const CommandLineOption& option : CommandLineOptions()) {
        names.push_back(option.name);
        if (!option.shortName.empty()) {
            names.push_back(option.shortName);
        }
        if (option.kind == CommandLineOption::Kind::Value) {
            valueCases[Offer(option)].push_back(option.name);
        }
    }
    std::string cases;
    for (const auto& [offer, options] : valueCases) {
        cases += "    " + Join(options, " | ") + ")\n        " + offer +
                 "\n        return 0\n        ;;\n";
    }
    return R"(# bash completion for zonecontrol                            -*- shell-script -*-
# Written from the program's option table when it is built; changes belong there.

# Sets COMPREPLY to what may follow: -f files, -d folders, -W one of the words, -L a
# comma-separated list of them (its last item is completed). $_zonecontrol_prefix goes
# before each reply.
_zonecontrol_offer()
{
    local kind=$1 words=$2 cur=$_zonecontrol_cur
    case $kind in
    -f | -d)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen "$kind" -P "$_zonecontrol_prefix" -- "$cur")
        ;;
    -W)
        mapfile -t COMPREPLY < <(compgen -W "$words" -P "$_zonecontrol_prefix" -- "$cur")
        ;;
    -L)
        local done=
        [[ $cur == *,* ]] && done=${cur%,*},
        mapfile -t COMPREPLY < <(compgen -W "$words" -P "$_zonecontrol_prefix$done" \
            -- "${cur##*,}")
        # Another item may follow.
        compopt -o nospace 2>/dev/null
        ;;
    esac
}

_zonecontrol()
{
    local _zonecontrol_cur=${COMP_WORDS[COMP_CWORD]} _zonecontrol_prefix= prev= i
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--size=2": with "=" among the word breaks the option is one or two words back, else
    # it is in the word itself.
    if [[ $_zonecontrol_cur == = ]]; then
        _zonecontrol_cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $_zonecontrol_cur == --*=* ]]; then
        prev=${_zonecontrol_cur%%=*}
        _zonecontrol_prefix=$prev=
        _zonecontrol_cur=${_zonecontrol_cur#*=}
    fi
    COMPREPLY=()
    # "--" ends the options, and nothing else is taken.
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && return 0
    done
    case $prev in
)" + cases +
           R"(    esac
    [[ -n $_zonecontrol_prefix ]] && return 0
    _zonecontrol_offer -W ')" +
           Join(names, " ") + R"('
}

complete -F _zonecontrol zonecontrol
)";
}

}  // namespace ZoneControl::App
