/*
 * Chooses the data folder: an override if one is set, else a path built from the environment on
 * each call. Nothing here creates the folder.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace Platform {
namespace {

constexpr const char* kAppFolder = "zonecontrol";

// A function-local static is built on first use, so Override works even during the start-up of
// other static objects.
std::filesystem::path& OverrideSlot() {
    static std::filesystem::path path;
    return path;
}

// An unset or empty variable counts as absent.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    // Relative XDG paths are invalid and must be ignored.
    if (const char* xdg = Env("XDG_DATA_HOME")) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) {
            return base / kAppFolder;
        }
    }
    if (const char* home = Env("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    // The error_code overload reports a failure, such as a deleted working directory, without
    // throwing; the relative "." then stands in.
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : current) / ".zonecontrol";
}

void DataFolder::Override(std::filesystem::path path) {
    OverrideSlot() = std::move(path);
}

std::filesystem::path DataFolder::Get() {
    const std::filesystem::path& path = OverrideSlot();
    return path.empty() ? Default() : path;
}

}  // namespace Platform
