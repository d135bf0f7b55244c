#include "apps/WindowMode.h"

#include <string>
#include <vector>

#include "apps/RunSeed.h"
#include "frontend/sdl/InputScript.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace ZoneControl::App {

using Frontend::Sdl::InputScript;
using Frontend::Sdl::SdlApp;
using Frontend::Sdl::SdlAppOptions;

bool WindowAvailable(std::string* reason) {
    return SdlApp::HasDisplay(reason);
}

std::optional<SdlAppOptions> WindowSettings(const Options& options, std::ostream& err) {
    SdlAppOptions window;
    window.windowWidth = options.windowWidth;
    window.windowHeight = options.windowHeight;
    window.frames = options.frames > 0 ? options.frames : 0;
    window.screenshotFile = options.screenshotFile;
    window.scriptFile = options.scriptFile;
    if (!options.scriptFile.empty()) {
        std::vector<std::string> errors;
        window.script = InputScript::Load(options.scriptFile, errors);
        if (!window.script) {
            err << "zonecontrol: "
                << (errors.empty() ? "the script " + options.scriptFile + " could not be read"
                                   : errors.front())
                << "\n";
            return std::nullopt;
        }
        for (const std::string& error : errors) {
            Platform::Log::Warning("Script " + options.scriptFile + ", " + error);
        }
    }
    return window;
}

std::uint64_t SeedWindow(const Options& options) {
    const std::uint64_t seed = RunSeed(options);
    Platform::Random::Seed(seed);
    Platform::Log::Info("Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                        " plays the same match again)");
    return seed;
}

int RunWindow(const SdlAppOptions& settings, Platform::Scene& scene, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    // In the browser Run hands the frame loop to the page and never returns; the stack it
    // leaves is not kept, so the window lives on the heap for the page's lifetime.
    SdlApp& app = *new SdlApp(settings);
#else
    SdlApp app(settings);
#endif
    if (!app.Open()) {
        err << "zonecontrol: the window could not be opened\n";
        return 1;
    }
    const int status = app.Run(scene);
    if (status == 1) {
        err << "zonecontrol: the screenshot could not be written to "
            << settings.screenshotFile.string() << "\n";
    } else if (status == 2) {
        err << "zonecontrol: the script " << settings.scriptFile.string() << " could not be read\n";
    }
    return status;
}

int RunWindow(const Options& options, Platform::Scene& scene, std::ostream& err) {
    const std::optional<SdlAppOptions> settings = WindowSettings(options, err);
    if (!settings) {
        return 2;
    }
    return RunWindow(*settings, scene, err);
}

}  // namespace ZoneControl::App
