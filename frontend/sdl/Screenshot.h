#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace ZoneControl::Frontend::Sdl {

// Writes what a renderer has drawn so far (before it is presented) as a PNG file.
class Screenshot {
public:
    // False, with the reason in `error`, when the pixels cannot be read or the file written
    // in full. The file's folder must exist: none is made.
    static bool Save(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);
    // A surface as a PNG file, with the same checks; its folder must exist.
    static bool WritePng(SDL_Surface* surface, const std::filesystem::path& file,
                         std::string& error);
    // As WritePng, but makes the file's missing folders first (for pictures of failed tests).
    static bool SaveSurface(SDL_Surface* surface, const std::filesystem::path& file,
                            std::string& error);
};

}  // namespace ZoneControl::Frontend::Sdl
