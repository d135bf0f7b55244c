#include "apps/WindowMode.h"

#include "frontend/sdl/SdlApp.h"

namespace ZoneControl::App {

using Frontend::Sdl::SdlApp;
using Frontend::Sdl::SdlAppOptions;

bool WindowAvailable(std::string* reason) {
    return SdlApp::HasDisplay(reason);
}

int RunWindow(const Options& options, Platform::Scene& scene, std::ostream& err) {
    SdlAppOptions window;
    window.windowWidth = options.windowWidth;
    window.windowHeight = options.windowHeight;
    window.frames = options.frames > 0 ? options.frames : 0;
    window.screenshotFile = options.screenshotFile;
    window.scriptFile = options.scriptFile;
    SdlApp app(window);
    if (!app.Open()) {
        err << "zonecontrol: the window could not be opened\n";
        return 1;
    }
    const int status = app.Run(scene);
    if (status == 1) {
        err << "zonecontrol: the screenshot could not be written to " << options.screenshotFile
            << "\n";
    } else if (status == 2) {
        err << "zonecontrol: the script " << options.scriptFile << " could not be read\n";
    }
    return status;
}

}  // namespace ZoneControl::App
