#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"
#include "platform/TileLayer.h"
#include "platform/WeakRef.h"

namespace ZoneControl::Frontend::Sdl {

// The bottom tile layers of a frame kept as a picture the size of the output, so a frame
// copies it instead of drawing every cell again. It knows what it was drawn from (the layers
// and their versions, where they lie, the camera's mapping, the output size and background)
// and says what must be drawn again: nothing, the cells that changed, or everything.
class BoardCache {
public:
    explicit BoardCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~BoardCache();
    BoardCache(const BoardCache&) = delete;
    BoardCache& operator=(const BoardCache&) = delete;

    // Where a layer's cell (0, 0) is in the world and how big its cells are.
    struct Placement {
        Platform::Vec2 origin;
        Platform::Vec2 cell{1.0f, 1.0f};
        bool operator==(const Placement&) const = default;
    };
    // How the world maps to the output and what lies under the layers.
    struct View {
        Platform::Vec2 offset;
        Platform::Vec2 scale{1.0f, 1.0f};
        int width = 0;
        int height = 0;
        SDL_Color background{};
        bool operator==(const View& other) const {
            return offset == other.offset && scale == other.scale && width == other.width &&
                   height == other.height && background.r == other.background.r &&
                   background.g == other.background.g && background.b == other.background.b &&
                   background.a == other.background.a;
        }
    };

    enum class Repaint { None, Cells, All };
    struct Plan {
        Repaint repaint = Repaint::All;
        Platform::CellBounds cells;  // for Repaint::Cells: the cells to draw again
    };

    // What must be drawn into texture() so it shows `layers` (in drawing order, each with
    // its placement) through `view`; creates the texture when the size changed. Call
    // Painted() once it is drawn. Null texture(): the renderer cannot draw into textures.
    Plan Prepare(const std::vector<const Platform::TileLayer*>& layers,
                 const std::vector<Placement>& placements, const View& view);
    void Painted();

    SDL_Texture* texture() const { return texture_; }
    // How many times the picture was drawn into: its pixels' version.
    std::uint64_t pictures() const { return pictures_; }
    // Forgets the picture, so the next frame draws it whole (a lost render target).
    void Invalidate() { layers_.clear(); }

private:
    struct Entry {
        Platform::WeakRef<const Platform::TileLayer> layer;
        const Platform::TileLayer* address = nullptr;
        std::uint64_t version = 0;
        Placement placement;
    };

    bool EnsureTexture(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool unsupported_ = false;
    std::uint64_t pictures_ = 0;
    View view_;
    std::vector<Entry> layers_;   // what the picture shows
    std::vector<Entry> pending_;  // what it will show once Painted
};

}  // namespace ZoneControl::Frontend::Sdl
