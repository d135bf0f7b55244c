#pragma once

#include <filesystem>

namespace Platform {

// The folder where the game keeps what outlives a run (the preference store, caches).
class DataFolder {
public:
    // "$XDG_DATA_HOME/zonecontrol" when XDG_DATA_HOME is an absolute path, otherwise
    // "$HOME/.local/share/zonecontrol", or "<current folder>/.zonecontrol" when HOME is unset.
    static std::filesystem::path Default();

    // Replaces the default for the rest of the run (the --data-dir option); an empty path
    // goes back to the default.
    static void Override(std::filesystem::path path);

    // The override when one is set, otherwise Default().
    static std::filesystem::path Get();
};

}  // namespace Platform
