#pragma once

#include <SDL_rect.h>

#include <string>
#include <vector>

#include "frontend/sdl/RendererChoice.h"
#include "platform/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace ZoneControl::Frontend::Sdl {

// The game's window and the renderer drawing into it. The window is resizable; its
// drawable size (in pixels, which may exceed the window size on high-density screens) is the
// platform's screen size.
class Window {
public:
    // The layout the interface is designed for: portrait, 1080 x 1920.
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with the renderer `kind` comes to on this system (ChooseRenderer): an
    // accelerated vsync one, falling back to SDL's software renderer, which also replaces a
    // GL found to rasterize in software when the choice was Auto. False, with the reason in
    // `error`, when neither works.
    bool Open(const std::string& title, int width, int height, std::string& error,
              RendererKind kind = RendererKind::Auto);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* handle() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Size in window coordinates (what mouse events use) and in pixels.
    Platform::IntPair size() const;
    Platform::IntPair drawableSize() const;

    void Present();
    // Shows only these parts of what was drawn where the window keeps its frame (the rest
    // is unchanged); elsewhere the same as Present.
    void Present(const std::vector<SDL_Rect>& regions);
    // SDL's software renderer draws into the window's own surface: what it drew stays there
    // after a present, so a frame may repaint only what changed.
    bool keepsFrame() const { return software_; }

    // The reference layout scaled down to fit the usable area of the main display, keeping
    // its aspect; the reference size itself when the display cannot be asked.
    static Platform::IntPair FittingSize();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
};

}  // namespace ZoneControl::Frontend::Sdl
