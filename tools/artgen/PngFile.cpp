/*
 * Saves a canvas by wrapping its bytes in an SDL surface for SDL_image; on failure `error` holds
 * the library's message, on success it is left as it was.
 */
#include "tools/artgen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "tools/artgen/ArtCanvas.h"

namespace ZoneControl::Tools::Artgen {

bool PngFile::Write(const ArtCanvas& canvas, const std::filesystem::path& file,
                    std::string& error) {
    std::error_code ignored;
    // A failure here is not reported by itself; it surfaces when the save below cannot open the
    // file.
    std::filesystem::create_directories(file.parent_path(), ignored);
    // The surface borrows this buffer without copying, so it must outlive the surface.
    std::vector<std::uint8_t> bytes = canvas.Rgba();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.width(), canvas.height(), 32,
                                           canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!written) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace ZoneControl::Tools::Artgen
