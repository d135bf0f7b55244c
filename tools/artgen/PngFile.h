#pragma once

#include <filesystem>
#include <string>

namespace ZoneControl::Tools::Artgen {

class ArtCanvas;

// Writes a canvas as an RGBA PNG file (through SDL_image), making its folder if needed.
class PngFile {
public:
    static bool Write(const ArtCanvas& canvas, const std::filesystem::path& file,
                      std::string& error);
};

}  // namespace ZoneControl::Tools::Artgen
