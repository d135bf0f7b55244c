#include "frontend/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

namespace ZoneControl::Frontend::Sdl {

bool Screenshot::Save(SDL_Renderer* renderer, const std::filesystem::path& file,
                      std::string& error) {
    int width = 0;
    int height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        error = "no picture to save";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool saved = false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        saved = SaveSurface(surface, file, error);
    }
    SDL_FreeSurface(surface);
    return saved;
}

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::filesystem::path& file,
                             std::string& error) {
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace ZoneControl::Frontend::Sdl
