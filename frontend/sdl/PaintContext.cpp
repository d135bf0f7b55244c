/*
 * Turns drawing requests, given in pixels with y up, into draw-list entries for SDL, whose y runs
 * down. Rectangles, textures, polygons and texts all end in list(), which is the frame's list or,
 * between BeginDrawingIntoTexture and EndDrawingIntoTexture, a second one. BeginFrame has to run
 * first: the height it reads flips y, and the size decides what is dropped as outside the output.
 */
#include "frontend/sdl/PaintContext.h"

#include <algorithm>
#include <cmath>

#include "frontend/sdl/DrawHelpers.h"
#include "frontend/sdl/TextureCache.h"

namespace ZoneControl::Frontend::Sdl {

using Platform::Color;
using Platform::Rect;
using Platform::Vec2;

PaintContext::PaintContext(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {}

void PaintContext::BeginFrame() {
    // A failed query gives a size of 0 by 0 rather than last frame's; Renderer::Compose tests for
    // that before it sets the screen size.
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
        width_ = 0;
        height_ = 0;
    }
    stats_ = Stats{};
    frame_.Reset(width_, height_);
}

void PaintContext::BeginDrawingIntoTexture(int width, int height) {
    texture_.Reset(width, height);
    intoTexture_ = true;
}

void PaintContext::EndDrawingIntoTexture() {
    // The list is drawn to whatever target the renderer has at this moment, so the texture must
    // stay the target until this call returns.
    texture_.Draw(renderer_);
    texture_.Reset(0, 0);
    intoTexture_ = false;
}

SDL_Rect PaintContext::ToPixels(const Rect& screen) const {
    return ToSdlRect(screen, height_);
}

// Edges that only touch do not count. With an output 800 wide, a rectangle at x = 800 is out, and
// so is one at x = -10 that is 10 wide; at 11 wide its last column shows. The size is the one
// BeginFrame read, also while a texture is being drawn into.
bool PaintContext::Visible(const SDL_Rect& pixels) const {
    return pixels.w > 0 && pixels.h > 0 && pixels.x < width_ && pixels.y < height_ &&
           pixels.x + pixels.w > 0 && pixels.y + pixels.h > 0;
}

void PaintContext::FillRect(const SDL_Rect& pixels, Color color) {
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0 || !Visible(pixels)) {
        return;
    }
    // At alpha 255 blending would give the fill colour anyway, so opaque fills just overwrite.
    list().Fill(pixels, c, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void PaintContext::OutlineRect(const Rect& screen, float thickness, Color color) {
    const SDL_Rect outer = ToPixels(screen);
    // A thickness of 0.3 rounds to 0 and is raised to 1, so a thin outline does not vanish.
    const int t = std::max(1, static_cast<int>(std::lround(thickness)));
    // Opposite edges would meet or overlap here, as with t = 3 in a rectangle 6 wide, so the
    // outline becomes a solid fill.
    if (outer.w <= 2 * t || outer.h <= 2 * t) {
        FillRect(outer, color);
        return;
    }
    FillRect(SDL_Rect{outer.x, outer.y, outer.w, t}, color);
    FillRect(SDL_Rect{outer.x, outer.y + outer.h - t, outer.w, t}, color);
    // The side bars skip the rows the top and bottom bars cover; otherwise a translucent colour
    // would blend twice in the corners. A rectangle 10 high with t = 2 gets sides 6 high.
    FillRect(SDL_Rect{outer.x, outer.y + t, t, outer.h - 2 * t}, color);
    FillRect(SDL_Rect{outer.x + outer.w - t, outer.y + t, t, outer.h - 2 * t}, color);
}

void PaintContext::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& pixels,
                               Color color, SDL_RendererFlip flip, double angle) {
    const SDL_Color c = ToSdlColor(color);
    if (!texture || c.a == 0 || !Visible(pixels)) {
        return;
    }
    // Blending stays on even for an opaque tint, because the texture's own pixels may be
    // translucent.
    list().Copy(texture, source, &pixels, c, SDL_BLENDMODE_BLEND, flip, angle);
}

void PaintContext::FillFan(SDL_Texture* texture, const std::vector<Vec2>& points,
                           const std::vector<SDL_FPoint>& uv, Color color) {
    if (points.size() < 3) {
        return;
    }
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0) {
        return;
    }
    vertices_.clear();
    const auto vertex = [&](std::size_t i) {
        SDL_Vertex v{};
        v.position = ToSdlPoint(points[i], height_);
        v.color = c;
        v.tex_coord = i < uv.size() ? uv[i] : SDL_FPoint{0.0f, 0.0f};
        return v;
    };
    // Each step makes one triangle with points[0], so n points give n - 2 triangles: a square
    // becomes 0, 1, 2 and 0, 2, 3.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertices_.push_back(vertex(0));
        vertices_.push_back(vertex(i));
        vertices_.push_back(vertex(i + 1));
    }
    list().Geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()));
}

void PaintContext::FillPolygon(const std::vector<Vec2>& points, Color color) {
    FillFan(nullptr, points, {}, color);
}

void PaintContext::FillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f) {
        return;
    }
    // Enough segments that the edge looks round at the size drawn.
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 2);
    points.push_back(center);
    // The loop includes i = segments, which repeats the first rim point and closes the circle. A
    // radius of 20 gives 30 segments, so 32 points with the centre and 30 triangles.
    for (int i = 0; i <= segments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(
            {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    FillPolygon(points, color);
}

void PaintContext::Line(Vec2 from, Vec2 to, float thickness, Color color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction, and the divisions below would be by zero.
    if (length <= 0.0f) {
        return;
    }
    // (-dy, dx) / length is the unit vector across the line, scaled to half the thickness. From
    // (0, 0) to (10, 0) at thickness 4 it is (0, 2), so the corners lie at y = 2 and y = -2.
    const float nx = -dy / length * thickness * 0.5f;
    const float ny = dx / length * thickness * 0.5f;
    FillPolygon({{from.x + nx, from.y + ny},
                 {to.x + nx, to.y + ny},
                 {to.x - nx, to.y - ny},
                 {from.x - nx, from.y - ny}},
                color);
}

void PaintContext::DrawText(const std::string& text, int pixelSize, bool bold, bool wrap,
                            const Rect& screen, Platform::TextAnchor anchor, Color color) {
    if (text.empty() || pixelSize < 1 || color.a <= 0.0f) {
        return;
    }
    const float horizontal = Platform::HorizontalFraction(anchor);
    // The colour is not part of the key: it is applied as a tint when drawing, so one entry serves
    // a text in different colours.
    TextCache::Key key;
    key.text = text;
    key.pixelSize = pixelSize;
    key.bold = bold;
    // Whole pixels keep small changes of the rectangle from asking for a new layout: widths 200.2
    // and 200.9 both give 200.
    key.wrapWidth = wrap ? std::max(0, static_cast<int>(std::floor(screen.width))) : 0;
    key.align = horizontal < 0.25f   ? TextCache::Align::Left
                : horizontal < 0.75f ? TextCache::Align::Center
                                     : TextCache::Align::Right;
    const TextCache::Entry* entry = texts_.Get(key);
    if (!entry) {
        return;
    }
    const float vertical = Platform::VerticalFraction(anchor);
    // The rectangle's upper edge, measured down from the top. With an output 600 high, y = 100 and
    // height 50 give 450; a text 20 high at a vertical fraction of 0.5 then starts at 465.
    const float top = static_cast<float>(height_) - (screen.y + screen.height);
    const SDL_Rect pixels{
        static_cast<int>(std::lround(screen.x + (screen.width - entry->width) * horizontal)),
        static_cast<int>(std::lround(top + (screen.height - entry->height) * vertical)),
        entry->width, entry->height};
    // Counted before DrawTexture, so a text it drops as outside the output is included.
    ++stats_.texts;
    DrawTexture(entry->texture, nullptr, pixels, color);
}

}  // namespace ZoneControl::Frontend::Sdl
