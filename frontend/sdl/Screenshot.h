#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace ZoneControl::Frontend::Sdl {

// Writes what a renderer has drawn so far (before it is presented) as a PNG file.
class Screenshot {
public:
    // False, with the reason in `error`, when the pixels cannot be read or the file written.
    static bool Save(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);
    static bool SaveSurface(SDL_Surface* surface, const std::filesystem::path& file,
                            std::string& error);
};

}  // namespace ZoneControl::Frontend::Sdl
