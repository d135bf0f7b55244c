#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/ArtCanvas.h"

namespace ZoneControl::Tools::Artgen {

// The program's icon for desktop menus: a small board whose corners four players hold, with a
// die over it, in the colours and symbols of the game's sprites. Drawn from the same shapes at
// every size; small sizes leave out the symbols, which would only blur there.
class AppIcon {
public:
    // The sizes desktops look for in the hicolor theme.
    static constexpr std::array<int, 5> kSizes = {48, 64, 128, 256, 512};

    static ArtCanvas Draw(int size);

    // Writes <folder>/<size>x<size>/<name>.png for every size. Returns the files written; a
    // file that cannot be written goes to `errors`.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& folder,
                                                       const std::string& name,
                                                       std::vector<std::string>& errors);
};

}  // namespace ZoneControl::Tools::Artgen
