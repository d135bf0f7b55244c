#pragma once

#include <string>

namespace ZoneControl::App {

// The bash completion of `zonecontrol`, written from the option table: after "zonecontrol "
// it offers the options, and after an option the values it takes (the words of --size,
// --renderer and the like, each item of a comma-separated --rules or --bots list, file or
// folder names). Installed as share/bash-completion/completions/zonecontrol; it needs bash 4
// and nothing of the bash-completion package.
std::string BashCompletionScript();

}  // namespace ZoneControl::App
