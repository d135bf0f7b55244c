#pragma once

#include <ostream>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// `zonecontrol --simulate N`: N bot matches, a progress bar on `err`, the statistics on `out`
// and, with --json, in a file. Returns the exit status: 0 when every match was played and the
// file written, 1 when a worker or writing the file failed, 2 for options that cannot be
// played or a --json file that cannot be opened for writing (checked before the first match).
int RunSimulate(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace ZoneControl::App
