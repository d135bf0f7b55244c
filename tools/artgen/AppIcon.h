#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/ArtCanvas.h"

namespace ZoneControl::Tools::Artgen {

// The program's icon for desktop menus and the browser page: a small board whose corners four
// players hold, with a die over it, in the colours and symbols of the game's sprites. Drawn
// from the same shapes at every size; small sizes leave out the symbols, which would only blur
// there.
class AppIcon {
public:
    // Rounded: the dark ground as a rounded square on a clear background, for menus and
    // browser tabs. Maskable: the ground fills the square and the board keeps inside the
    // middle 80% circle, so that a phone may cut the icon to any shape it likes.
    enum class Form { Rounded, Maskable };

    // The sizes desktops look for in the hicolor theme.
    static constexpr std::array<int, 5> kSizes = {48, 64, 128, 256, 512};

    static ArtCanvas Draw(int size, Form form = Form::Rounded);

    // Writes <folder>/<size>x<size>/<name>.png for every size. Returns the files written; a
    // file that cannot be written goes to `errors`.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& folder,
                                                       const std::string& name,
                                                       std::vector<std::string>& errors);

    // The browser page's icons in `folder`: <name>-192.png and <name>-512.png (rounded),
    // <name>-maskable-512.png, and apple-touch-icon.png (180 pixels, maskable, since iOS
    // rounds the corners itself and shows clear ones black).
    static std::vector<std::filesystem::path> WriteWeb(const std::filesystem::path& folder,
                                                       const std::string& name,
                                                       std::vector<std::string>& errors);
};

}  // namespace ZoneControl::Tools::Artgen
