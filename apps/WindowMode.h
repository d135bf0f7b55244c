#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "apps/CommandLine.h"
#include "frontend/sdl/SdlApp.h"

namespace Platform {
class Scene;
}

namespace ZoneControl::App {

// True when the game can open a window here. Otherwise false, with a one-line reason (such
// as "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)") for the caller to print
// before it falls back to the terminal.
bool WindowAvailable(std::string* reason = nullptr);

// The window's settings from the command line (--window, --frames, --screenshot, --script),
// with the script already read, so that a script that cannot be read stops the program
// before anything opens. None, with one line on `err`, when the script cannot be read (missing,
// a folder, too large, a line too long); its bad lines are logged as warnings and skipped.
std::optional<Frontend::Sdl::SdlAppOptions> WindowSettings(const Options& options,
                                                           std::ostream& err);

// Tells the player why the game does not start: one line "zonecontrol: <message>" on `err`,
// and the message in a box on the screen too, unless the run is automated (--frames,
// --script), which must never wait for a click.
void TellPlayer(const std::string& message, const Frontend::Sdl::SdlAppOptions& settings,
                std::ostream& err);

// Seeds the shared random source for a window run with RunSeed and logs the seed, so that a
// player's match can be replayed with --seed. Returns the seed.
std::uint64_t SeedWindow(const Options& options);

// After the game scene is built for the window: in the browser the store is kept in the
// page's storage from then on, or a notice says once that progress will not be kept.
void PrepareGameScene(Platform::Scene& scene);

// Runs a scene in the game's window until the player closes it or the frame limit of
// --frames is reached, with the automation settings.
// Sound plays through the sound device unless SDL_AUDIODRIVER is "dummy" or there is none.
// Returns the exit status: 0 when all went well, 1 when the window could not be opened or the
// screenshot not written, 2 when the script could not be read. Problems are written to `err`
// as lines starting with "zonecontrol: ".
int RunWindow(const Frontend::Sdl::SdlAppOptions& settings, Platform::Scene& scene,
              std::ostream& err);
// The same, reading the settings from the command line first.
int RunWindow(const Options& options, Platform::Scene& scene, std::ostream& err);

}  // namespace ZoneControl::App
