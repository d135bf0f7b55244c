#pragma once

#include <functional>
#include <ostream>
#include <string_view>

namespace ZoneControl::App {

// Runs one mode of the program (`mode` names it in the line, as "--simulate" or "the window")
// and returns its exit status. A failure that escapes the mode ends the run with status 1 and
// one line on `err` instead of an abort: "zonecontrol: out of memory in <mode>" when memory
// ran out, "zonecontrol: <mode> failed: <reason>" for anything else.
int RunGuarded(std::string_view mode, const std::function<int()>& run, std::ostream& err);

}  // namespace ZoneControl::App
