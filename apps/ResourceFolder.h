#pragma once

#include <ostream>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// Points the resources at the folder --resources names, then checks that the game's
// resources are there: a folder holding the language tables. The modes that play need them;
// the others are checked only when a folder was named. When the check fails, `err` receives
// one line saying where the game looked, and the program exits with status 1.
bool UseResourceFolder(const Options& options, std::ostream& err);

}  // namespace ZoneControl::App
