#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/sdl/BoardCache.h"
#include "platform/Math.h"
#include "platform/Tile.h"

namespace Platform {
class Camera;
struct CellBounds;
class Scene;
class SpriteRenderer;
class TileLayer;
class WorldText;
}  // namespace Platform

namespace ZoneControl::Frontend::Sdl {

class PaintContext;

// Draws what a camera sees of the world: the tile layers through their grids, sprite
// renderers and world texts, lower sorting orders first; at equal orders tile layers come
// before sprites and sprites before texts, each in creation order.
//
// With a cache, the tile layers at the bottom of that order (up to the first one drawn each
// frame, outlined or captioned, or anything that is not a tile layer) are kept as a picture
// and only the cells that changed are drawn again; the rest is drawn over it every frame.
class WorldPainter {
public:
    explicit WorldPainter(PaintContext& context, BoardCache* cache = nullptr)
        : context_(context), cache_(cache) {}

    void cache(BoardCache* cache) { cache_ = cache; }

    // Fills the output with `background`, then draws the world over it.
    void Paint(const Platform::Scene& scene, const Platform::Camera& camera, SDL_Color background);

    // World to screen as the camera maps it (an axis-aligned scale and offset).
    struct Mapping {
        Platform::Vec2 offset;
        Platform::Vec2 scale{1.0f, 1.0f};
        Platform::Vec2 Map(Platform::Vec2 world) const {
            return {offset.x + scale.x * world.x, offset.y + scale.y * world.y};
        }
    };
    static Mapping MappingOf(const Platform::Camera& camera);

private:
    // The cells of one grid that opaque tiles of layers drawn later cover completely.
    struct CoverMask {
        const void* grid = nullptr;
        int minX = 0;
        int minY = 0;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> cells;
        bool Covers(Platform::CellPos cell) const;
        void Add(Platform::CellPos cell);
    };

    // For every tile layer (in drawing order), the mask of what layers drawn later on its grid
    // hide; a mask without a grid where nothing can hide it.
    void FindHiddenCells(const std::vector<const Platform::TileLayer*>& layers);
    bool OpaqueOn(const Platform::TileLayer& layer, Platform::TileRef tile);
    static BoardCache::Placement PlacementOf(const Platform::TileLayer& layer);
    // Draws the cached layers into the cache where they changed and copies it to the output;
    // false when there is no cache to draw into.
    bool PaintCached(const std::vector<const Platform::TileLayer*>& layers, const Mapping& mapping,
                     SDL_Color background);
    // Only the cells within `only` when given.
    void PaintLayer(const Platform::TileLayer& layer, const Mapping& mapping,
                    const CoverMask* hidden, const Platform::CellBounds* only = nullptr);
    // The legality outline and the caption of a layer, over the cells PaintLayer just laid
    // out (`columns_` and `rows_`).
    void PaintOutline(const Platform::TileLayer& layer, const Platform::CellBounds& bounds);
    // `board`: the pixel box the caption stays within.
    void PaintCaption(const std::string& caption, const SDL_Rect& board);
    // The pixels the layers on `layer`'s grid cover together, within the output.
    SDL_Rect BoardBox(const Platform::TileLayer& layer) const;
    void PaintSprite(const Platform::SpriteRenderer& sprite, const Mapping& mapping);
    void PaintText(const Platform::WorldText& text, const Mapping& mapping);

    PaintContext& context_;
    BoardCache* cache_;
    std::vector<int> columns_;       // pixel x of each cell edge of the layer being drawn
    std::vector<int> rows_;          // pixel y (SDL space) of each cell edge
    std::vector<CoverMask> hidden_;  // per tile layer in drawing order, see FindHiddenCells
    // The frame's tile layers and mapping, for the board a caption stays within.
    std::vector<const Platform::TileLayer*> tileLayers_;
    Mapping mapping_;
};

}  // namespace ZoneControl::Frontend::Sdl
