#include "frontend/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace ZoneControl::Frontend::Sdl {

Window::~Window() {
    Close();
}

namespace {

SDL_Window* CreateWindow(const std::string& title, int width, int height, bool highDpi = true) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(width, 1), std::max(height, 1),
                            SDL_WINDOW_RESIZABLE | (highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
}

}  // namespace

bool Window::Open(const std::string& title, int width, int height, std::string& error,
                  RendererKind kind) {
    Close();
    window_ = CreateWindow(title, width, height);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    const RendererKind chosen = ChooseRenderer(kind, RendererProbe::OfThisSystem());
    if (chosen == RendererKind::Accelerated) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Platform::Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                                "); drawing in software");
        }
#ifndef __EMSCRIPTEN__
        // (A browser's WebGL stays whatever it rasterizes with: the page has no other way.)
        else if (const std::string gl = GlRendererName(renderer_);
                 kind == RendererKind::Auto && IsSoftwareGl(gl)) {
            // The probe could not tell (a virtual display on a machine with a GPU). A window
            // that had a GL context is made again for the surface the software renderer uses.
            Platform::Log::Info("The GL renderer is " + gl + "; drawing in software");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = CreateWindow(title, width, height);
            if (!window_) {
                error = std::string("cannot open a window: ") + SDL_GetError();
                return false;
            }
        }
#endif
    }
    if (!renderer_) {
#ifdef __EMSCRIPTEN__
        // A page without WebGL: SDL's surface for the window is as large as the canvas in CSS
        // pixels and lands in the canvas's top-left corner, while a high-density canvas holds
        // the device's pixels. At one canvas pixel per CSS pixel the picture fills the page,
        // and taps meet what is drawn (also the cheapest size to draw on the processor).
        SDL_DestroyWindow(window_);
        window_ = CreateWindow(title, width, height, false);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
#endif
        // Else SDL backs the window's surface with a texture of an accelerated renderer, and
        // the GL stack is loaded after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    software_ = false;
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

void Window::Present(const std::vector<SDL_Rect>& regions) {
    if (!renderer_ || !software_ || regions.empty()) {
        Present();
        return;
    }
    // What SDL_RenderPresent does for the software renderer, for these rectangles alone.
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, regions.data(), static_cast<int>(regions.size())) !=
        0) {
        Present();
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
