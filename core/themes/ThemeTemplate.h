#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Tile.h"

namespace Orvel::Core::ThemeSystem {

// One colour theme: the camera background, the colours of the screens' element groups and
// the board's background tile.
struct ThemeTemplate {
    std::string name;
    // Takes part in stepping with next and previous.
    bool used = false;
    Platform::Color colorCamera;
    Platform::Color colorTransparent;
    Platform::Color colorImage;
    Platform::Color colorImageSpecial;
    Platform::Color colorText;
    Platform::Color colorTextSpecial;
    Platform::TileRef mapTile = nullptr;
};

}  // namespace Orvel::Core::ThemeSystem
