#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// A picture among the game's resources. Only its size is known here; the frontend loads the
// pixels from `file` when it first draws it.
struct Sprite {
    std::string name;  // file name without extension
    std::string path;  // relative to the resource root, with extension, '/' separated
    int width = 0;     // pixels
    int height = 0;
    float pixelsPerUnit = 100.0f;
    std::filesystem::path file{};  // where the pixels are; empty for sprites made in code
};

}  // namespace Platform
