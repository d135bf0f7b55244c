#pragma once

#include <memory>
#include <vector>

#include "frontend/sdl/BoardCache.h"
#include "frontend/sdl/DrawList.h"
#include "frontend/sdl/FontLibrary.h"
#include "frontend/sdl/InterfacePainter.h"
#include "frontend/sdl/PaintContext.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextureCache.h"
#include "frontend/sdl/WorldPainter.h"

struct SDL_Renderer;

namespace Platform {
class Scene;
}

namespace ZoneControl::Frontend::Sdl {

// Draws a frame of a scene through an SDL renderer: a window's, or a software renderer on an
// offscreen picture (OffscreenTarget) for tests. The frame is cleared with the main camera's
// background colour; the camera's view of the world (tile layers, sprites, world texts)
// comes next and the interface canvases on top. Presenting the frame is the caller's.
//
// The platform's screen size must be the renderer's output size (the frame loop sets it
// before the scene runs); Render sets it too, so a test may skip that.
//
// A frame is composed as a draw list first. Render draws it whole; RenderChanges compares it
// with the last one drawn and draws nothing when they are the same, or, on a target that keeps
// its pixels (SDL's software renderer), only the region where they differ.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const Platform::Scene& scene);

    enum class Drawn { Nothing, Region, Whole };
    // Draws what differs from the last frame drawn; what it drew.
    Drawn RenderChanges(const Platform::Scene& scene);
    // The next RenderChanges draws the whole frame (the target's pixels were lost).
    void ForgetFrame() { drawn_.Reset(0, 0); }
    // Where the last RenderChanges drew (the whole output for Whole, none for Nothing).
    const std::vector<SDL_Rect>& lastRegions() const { return regions_; }
    // True when the target keeps its pixels from one frame to the next.
    bool keepsFrame() const { return keepsFrame_; }

    SDL_Renderer* target() const { return target_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    FontLibrary& fonts() { return fonts_; }
    // Off: every frame draws every cell (for comparing against the cached board).
    void cacheBoard(bool on);
    bool cacheBoard() const { return cacheBoard_; }
    // The cached board is drawn whole on the next frame (after a lost render target).
    void InvalidateBoard() { board_.Invalidate(); }

    // What the last frame drew.
    const PaintContext::Stats& lastFrame() const { return lastFrame_; }

private:
    void Compose(const Platform::Scene& scene);
    void Keep();
    std::uint64_t Discarded() const;

    SDL_Renderer* target_;
    DrawList drawn_;  // the last frame drawn
    std::uint64_t discarded_ = 0;
    std::vector<SDL_Rect> regions_;
    FontLibrary fonts_;
    TextureCache textures_;
    TextCache texts_;
    BoardCache board_;
    bool cacheBoard_ = true;
    PaintContext context_;
    WorldPainter world_;
    InterfacePainter interface_;
    PaintContext::Stats lastFrame_;
    bool keepsFrame_ = false;
};

}  // namespace ZoneControl::Frontend::Sdl
