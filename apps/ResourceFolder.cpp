#include "apps/ResourceFolder.h"

#include <filesystem>
#include <string>

#include "platform/Resources.h"

namespace ZoneControl::App {

bool UseResourceFolder(const Options& options, std::ostream& err) {
    const bool plays = options.mode == RunMode::Window || options.mode == RunMode::Headless ||
                       options.mode == RunMode::Simulate;
    if (!options.resourcesDir.empty()) {
        Platform::Resources::SetRoot(options.resourcesDir);
    } else if (!plays) {
        return true;
    }
    std::string why;
    if (!Platform::Resources::RootFound(&why)) {
        err << "zonecontrol: " << why << "\n";
        return false;
    }
    // Without its tables every text of the game would be missing: a folder without them is
    // some other folder.
    const std::filesystem::path root = Platform::Resources::Root();
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "Localization", ec)) {
        err << "zonecontrol: " << root.string()
            << " is not a resource folder (it has no Localization folder)\n";
        return false;
    }
    return true;
}

}  // namespace ZoneControl::App
