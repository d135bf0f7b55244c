/*
 * Owns a 32-bit surface and a software renderer that draws into it, and reads the result back as
 * single pixels or a PNG file. Creation can fail at either step, leaving null pointers behind, so
 * ok() should be checked before drawing.
 */
#include "frontend/sdl/OffscreenTarget.h"

#include <SDL.h>

#include <cstring>

#include "frontend/sdl/Screenshot.h"

namespace ZoneControl::Frontend::Sdl {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

OffscreenTarget::Pixel OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    std::uint32_t value = 0;
    // Rows are `pitch` bytes apart, which may exceed four times the width.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::memcpy(&value, row + x * 4, sizeof value);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!surface_) {
        error = "no picture";
        return false;
    }
    return Screenshot::SaveSurface(surface_, file, error);
}

}  // namespace ZoneControl::Frontend::Sdl
