#pragma once

#include <SDL.h>

#include <vector>

#include "frontend/sdl/DrawList.h"
#include "frontend/sdl/TextCache.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace ZoneControl::Frontend::Sdl {

class TextureCache;

// What the painters share while drawing one frame: the SDL renderer, the caches, the output
// size, and drawing operations in the platform's screen space (origin lower-left, y up).
// The operations go into the frame's draw list (drawn by the caller), or, while a texture is
// being drawn into (DrawingIntoTexture), into a list sent when that ends.
class PaintContext {
public:
    // Counts of what the last frame drew, for tests and statistics.
    struct Stats {
        int tiles = 0;
        int sprites = 0;
        int images = 0;
        int texts = 0;
        int controls = 0;  // sliders, toggles, drop-downs
    };

    PaintContext(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

    // Reads the output size, clears the statistics and starts an empty draw list.
    void BeginFrame();
    // The list operations go into now.
    DrawList& list() { return intoTexture_ ? texture_ : frame_; }
    const DrawList& frame() const { return frame_; }
    DrawList& frame() { return frame_; }
    // Between these the operations go into the renderer's current target (a texture) at
    // once, not into the frame.
    void BeginDrawingIntoTexture(int width, int height);
    void EndDrawingIntoTexture();

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() const { return textures_; }
    TextCache& texts() const { return texts_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    Stats& stats() { return stats_; }

    SDL_Rect ToPixels(const Platform::Rect& screen) const;
    bool Visible(const SDL_Rect& pixels) const;

    void FillRect(const SDL_Rect& pixels, Platform::Color color);
    void FillRect(const Platform::Rect& screen, Platform::Color color) {
        FillRect(ToPixels(screen), color);
    }
    // An outline of `thickness` pixels inside the rectangle.
    void OutlineRect(const Platform::Rect& screen, float thickness, Platform::Color color);
    // The texture (or part of it) tinted by `color`; the whole texture when `source` is null.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& pixels,
                     Platform::Color color, SDL_RendererFlip flip = SDL_FLIP_NONE,
                     double angle = 0.0);
    // A convex polygon given in screen space.
    void FillPolygon(const std::vector<Platform::Vec2>& points, Platform::Color color);
    void FillCircle(Platform::Vec2 center, float radius, Platform::Color color);
    void Line(Platform::Vec2 from, Platform::Vec2 to, float thickness, Platform::Color color);
    // A triangle fan around points[0], textured with uv in 0..1 (or untextured).
    void FillFan(SDL_Texture* texture, const std::vector<Platform::Vec2>& points,
                 const std::vector<SDL_FPoint>& uv, Platform::Color color);

    // A text laid out in a screen rectangle: wrapped at the rectangle's width when `wrap`,
    // placed by `anchor`, tinted by `color`.
    void DrawText(const std::string& text, int pixelSize, bool bold, bool wrap,
                  const Platform::Rect& screen, Platform::TextAnchor anchor, Platform::Color color);

private:
    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& texts_;
    int width_ = 0;
    int height_ = 0;
    Stats stats_;
    std::vector<SDL_Vertex> vertices_;
    DrawList frame_;
    DrawList texture_;
    bool intoTexture_ = false;
};

}  // namespace ZoneControl::Frontend::Sdl
