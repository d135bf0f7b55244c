#include "frontend/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace ZoneControl::Frontend::Sdl {

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
    Close();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(width, 1), std::max(height, 1),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Platform::Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                            "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void Window::Close() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

Platform::IntPair Window::size() const {
    Platform::IntPair result{0, 0};
    if (window_) {
        SDL_GetWindowSize(window_, &result.x, &result.y);
    }
    return result;
}

Platform::IntPair Window::drawableSize() const {
    Platform::IntPair result{0, 0};
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &result.x, &result.y) == 0) {
        return result;
    }
    return size();
}

void Window::Present() {
    if (renderer_) {
        SDL_RenderPresent(renderer_);
    }
}

Platform::IntPair Window::FittingSize() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {kReferenceWidth, kReferenceHeight};
    }
    // Leave room for the window's frame and keep at least a quarter of the reference size.
    const float scale = std::clamp(std::min(static_cast<float>(usable.w) * 0.9f / kReferenceWidth,
                                            static_cast<float>(usable.h) * 0.9f / kReferenceHeight),
                                   0.25f, 1.0f);
    return {static_cast<int>(std::lround(kReferenceWidth * scale)),
            static_cast<int>(std::lround(kReferenceHeight * scale))};
}

}  // namespace ZoneControl::Frontend::Sdl
