#pragma once

#include <ostream>
#include <string>

#include "apps/CommandLine.h"

namespace Platform {
class Scene;
}

namespace ZoneControl::App {

// True when the game can open a window here. Otherwise false, with a one-line reason (such
// as "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)") for the caller to print
// before it falls back to the terminal.
bool WindowAvailable(std::string* reason = nullptr);

// Runs a scene in the game's window until the player closes it or the frame limit of
// --frames is reached, with the automation options (--window, --screenshot, --script).
// Sound plays through the sound device unless SDL_AUDIODRIVER is "dummy" or there is none.
// Returns the exit status: 0 when all went well, 1 when the window could not be opened or the
// screenshot not written, 2 when the script could not be read. Problems are written to `err`
// as lines starting with "zonecontrol: ".
int RunWindow(const Options& options, Platform::Scene& scene, std::ostream& err);

}  // namespace ZoneControl::App
