#pragma once

#include <filesystem>
#include <string>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ZoneControl::Frontend::Sdl {

// A picture in memory with SDL's software renderer drawing into it: rendering without a
// window, for tests, benchmarks and thumbnails. Needs no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

    // The colour of a pixel in SDL's space (x right, y down from the top row), 0..255 each.
    struct Pixel {
        int r = 0;
        int g = 0;
        int b = 0;
        int a = 0;
        bool operator==(const Pixel&) const = default;
    };
    Pixel PixelAt(int x, int y) const;
    // The same with the platform's origin at the lower-left corner and y upwards.
    Pixel ScreenPixelAt(int x, int y) const { return PixelAt(x, height_ - 1 - y); }

    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace ZoneControl::Frontend::Sdl
