/*
 * Draws a scene's tile layers, sprites and world texts through a camera, from the lowest sorting
 * order up. Paint fixes the world-to-screen mapping, sorts what it found and splits it in two: a
 * leading run of plain tile layers that can come from a cached texture, and the rest, drawn on
 * each call. Both parts use PaintLayer, which can skip tiles that FindHiddenCells found buried
 * under opaque ones, and which leaves its rounded cell edges in columns_ and rows_ for the outline
 * and caption. mapping_, tileLayers_ and hidden_ also carry state between the steps, so their
 * order matters.
 */
#include "frontend/sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/sdl/DrawHelpers.h"
#include "frontend/sdl/PaintContext.h"
#include "frontend/sdl/TextureCache.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/TileLayer.h"
#include "platform/WorldText.h"

namespace ZoneControl::Frontend::Sdl {

using Platform::Color;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// A font size in world units makes no sense at 0; that size stands for the font's own.
constexpr int kDefaultWorldFontSize = 14;

// One thing to draw, with its type erased so that all three kinds sort in one list. `kind` says
// which type `item` must be cast back to, and also breaks ties between equal orders. `item` is
// borrowed from the scene for the length of one Paint.
struct Drawable {
    int order = 0;
    int kind = 0;  // 0 tile layer, 1 sprite, 2 text
    const void* item = nullptr;
};

// Adds up the local rotations from the object to its root, so a child turned 15 degrees under a
// parent turned 30 gives 45. The sum is not brought back into 0 to 360, and a null object gives 0.
float WorldRotation(const Platform::GameObject* object) {
    float degrees = 0.0f;
    for (; object; object = object->parent()) {
        degrees += object->localRotation;
    }
    return degrees;
}

}  // namespace

// Projects two world points and keeps the first as offset and the difference as scale, so later
// points need no camera call. If (0, 0) lands on (540, 960) and (1, 1) on (640, 1060), the scale
// is 100 on both axes. This describes the camera fully only while it neither turns nor skews the
// world.
WorldPainter::Mapping WorldPainter::MappingOf(const Platform::Camera& camera) {
    const Vec3 origin = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const Vec3 unit = camera.WorldToScreenPoint({1.0f, 1.0f, 0.0f});
    return {{origin.x, origin.y}, {unit.x - origin.x, unit.y - origin.y}};
}

void WorldPainter::Paint(const Platform::Scene& scene, const Platform::Camera& camera,
                         SDL_Color background) {
    const Mapping mapping = MappingOf(camera);
    mapping_ = mapping;
    const std::vector<Platform::TileLayer*> found = scene.FindAll<Platform::TileLayer>();
    // Cached layers are kept here too, since BoardBox measures the board from all of them;
    // mapping_ is stored for the same method.
    tileLayers_.assign(found.begin(), found.end());
    std::vector<Drawable> drawables;
    for (const Platform::TileLayer* layer : tileLayers_) {
        drawables.push_back({layer->sortingOrder, 0, layer});
    }
    for (const Platform::SpriteRenderer* sprite : scene.FindAll<Platform::SpriteRenderer>()) {
        drawables.push_back({sprite->sortingOrder, 1, sprite});
    }
    for (const Platform::WorldText* text : scene.FindAll<Platform::WorldText>()) {
        drawables.push_back({text->sortingOrder, 2, text});
    }
    // Equal orders put tile layers under sprites and sprites under texts. The sort is stable, so
    // two items of one kind and order keep the sequence in which the scene returned them and do
    // not swap places because of the sort.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        return a.order != b.order ? a.order < b.order : a.kind < b.kind;
    });
    // An outline or caption reaches over other cells, so it ends the cached layers.
    std::vector<const Platform::TileLayer*> settled;
    for (const Drawable& drawable : drawables) {
        const auto* layer = static_cast<const Platform::TileLayer*>(drawable.item);
        // The kind is tested first because `layer` is a valid pointer only for kind 0; the later
        // tests must not read it for a sprite or a text. The first drawable that fails ends the
        // run, even if plain layers follow, since those have to be drawn over it.
        if (drawable.kind != 0 || layer->drawnEachFrame ||
            layer->outline != Platform::TileLayer::Outline::None || !layer->caption.empty()) {
            break;
        }
        settled.push_back(layer);
    }
    // Index of the first drawable still to be painted. The cached picture already holds the
    // background, so the frame is cleared only when the cache was not used. PaintCached returns
    // false before it puts anything into the frame, which lets everything be painted directly from
    // index 0.
    std::size_t first = 0;
    if (cache_ && !settled.empty() && PaintCached(settled, mapping, background)) {
        first = settled.size();
    } else {
        context_.list().Clear(background);
    }
    std::vector<const Platform::TileLayer*> layers;
    for (std::size_t i = first; i < drawables.size(); ++i) {
        if (drawables[i].kind == 0) {
            layers.push_back(static_cast<const Platform::TileLayer*>(drawables[i].item));
        }
    }
    // This replaces the masks PaintCached may have left in hidden_. The new ones follow the order
    // of `layers`, which is why layerIndex below moves on for tile layers only and not for sprites
    // or texts.
    FindHiddenCells(layers);
    std::size_t layerIndex = 0;
    for (std::size_t i = first; i < drawables.size(); ++i) {
        const Drawable& drawable = drawables[i];
        switch (drawable.kind) {
            case 0: {
                const CoverMask& hidden = hidden_[layerIndex++];
                // A mask without a grid was never filled in, because the layer is empty or off its
                // grid's origin, so nothing is skipped for it.
                PaintLayer(*static_cast<const Platform::TileLayer*>(drawable.item), mapping,
                           hidden.grid ? &hidden : nullptr);
                break;
            }
            case 1:
                PaintSprite(*static_cast<const Platform::SpriteRenderer*>(drawable.item), mapping);
                break;
            default:
                PaintText(*static_cast<const Platform::WorldText*>(drawable.item), mapping);
                break;
        }
    }
}

BoardCache::Placement WorldPainter::PlacementOf(const Platform::TileLayer& layer) {
    const Platform::GameObject* object = layer.gameObject();
    const Platform::Grid* grid = layer.GetComponentInParent<Platform::Grid>();
    // Without a grid above it, a layer has cells of one world unit starting at its own object's
    // position.
    Vec2 cell{1.0f, 1.0f};
    Vec3 origin = object->position();
    if (grid) {
        cell = grid->cellSize;
        // Cell (0, 0) of the grid, moved by the layer's own offset from the grid's object.
        origin = grid->CellToWorld({0, 0, 0});
        if (grid->gameObject() != object) {
            origin = origin + (object->position() - grid->gameObject()->position());
        }
    }
    return {{origin.x, origin.y}, cell};
}

// Brings the cache's texture up to date as Prepare's plan asks, then copies it into the frame.
// With nothing to repaint, the copy is the whole cost. False means that there is no texture or
// that it could not be made the render target, and that the caller has to paint these layers
// itself.
bool WorldPainter::PaintCached(const std::vector<const Platform::TileLayer*>& layers,
                               const Mapping& mapping, SDL_Color background) {
    std::vector<BoardCache::Placement> placements;
    placements.reserve(layers.size());
    for (const Platform::TileLayer* layer : layers) {
        placements.push_back(PlacementOf(*layer));
    }
    const BoardCache::View view{mapping.offset, mapping.scale, context_.outputWidth(),
                                context_.outputHeight(), background};
    const BoardCache::Plan plan = cache_->Prepare(layers, placements, view);
    SDL_Texture* texture = cache_->texture();
    if (!texture) {
        return false;
    }
    SDL_Renderer* renderer = context_.renderer();
    SDL_Rect area{};
    if (plan.repaint != BoardCache::Repaint::None) {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, texture) != 0) {
            // The planned repaint did not happen and Painted will not be called, so the cache is
            // told to drop what it holds.
            cache_->Invalidate();
            return false;
        }
        context_.BeginDrawingIntoTexture(view.width, view.height);
        if (plan.repaint == BoardCache::Repaint::All) {
            context_.list().Clear(background);
            // Only the cached layers may hide one another here. A tile from a layer outside the
            // cache could move away later without this texture being repainted, and would uncover
            // a hole.
            FindHiddenCells(layers);
            for (std::size_t i = 0; i < layers.size(); ++i) {
                PaintLayer(*layers[i], mapping, hidden_[i].grid ? &hidden_[i] : nullptr);
            }
        } else {
            // The changed cells' pixels, their edges rounded as the layers round them.
            const BoardCache::Placement& at = placements.front();
            // Pixel x of the left edge of cell column x. The formula has to match the one in
            // PaintLayer: a different rounding would leave the cleared area a pixel off the tiles
            // drawn into it. The first layer's placement stands for all of them.
            const auto column = [&](int x) {
                const float world = at.origin.x + static_cast<float>(x) * at.cell.x;
                return static_cast<int>(std::lround(mapping.offset.x + mapping.scale.x * world));
            };
            const auto row = [&](int y) {
                const float world = at.origin.y + static_cast<float>(y) * at.cell.y;
                return static_cast<int>(std::lround(static_cast<float>(context_.outputHeight()) -
                                                    (mapping.offset.y + mapping.scale.y * world)));
            };
            const int x0 = column(plan.cells.min.x);
            const int x1 = column(plan.cells.max.x);
            const int y0 = row(plan.cells.min.y);
            const int y1 = row(plan.cells.max.y);
            // cells.max is exclusive, so min.x 3 and max.x 5 cover columns 3 and 4. World y grows
            // upwards and pixel y downwards, which usually makes y0 the larger of the two; min and
            // abs give a proper rectangle either way.
            area = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
            // The old pixels are replaced, not blended with. Otherwise a translucent tile would be
            // laid over its own earlier copy and grow denser with each repaint.
            context_.list().Fill(area, SDL_Color{background.r, background.g, background.b, 255},
                                 SDL_BLENDMODE_NONE);
            // Nothing is hidden here: an opaque tile drawn later covers its cell anyway.
            for (const Platform::TileLayer* layer : layers) {
                PaintLayer(*layer, mapping, nullptr, &plan.cells);
            }
        }
        // Drawing is ended while the texture is still the target, before the previous target comes
        // back, so that anything sent out at this point lands in the texture.
        context_.EndDrawingIntoTexture();
        SDL_SetRenderTarget(renderer, previous);
        cache_->Painted();
    }
    context_.list().CopyChanging(texture, cache_->pictures(),
                                 plan.repaint == BoardCache::Repaint::Cells ? &area : nullptr);
    return true;
}

namespace {

// The grid a layer's cells line up with for hiding, or null when the layer sits off its
// grid's origin (then nothing is hidden under it or by it).
const Platform::Grid* AlignedGrid(const Platform::TileLayer& layer) {
    const Platform::Grid* grid = layer.GetComponentInParent<Platform::Grid>();
    if (!grid) {
        return nullptr;
    }
    const Vec3 offset = layer.gameObject()->position() - grid->gameObject()->position();
    // The comparison is exact on purpose of the masks: they work in whole cells, and even a small
    // shift would let a strip of the tile below show. Depth is ignored.
    return offset.x == 0.0f && offset.y == 0.0f ? grid : nullptr;
}

}  // namespace

// Cells are stored row by row from (minX, minY). With minX -2, minY 0 and width 5, cell (1, 2)
// becomes x 3, y 2 and index 13. A cell outside the rectangle counts as uncovered, and z plays no
// part.
bool WorldPainter::CoverMask::Covers(Platform::CellPos cell) const {
    const int x = cell.x - minX;
    const int y = cell.y - minY;
    return x >= 0 && y >= 0 && x < width && y < height &&
           cells[static_cast<std::size_t>(y * width + x)] != 0;
}

// Cells outside the rectangle are ignored, so the vector is never written out of range.
void WorldPainter::CoverMask::Add(Platform::CellPos cell) {
    const int x = cell.x - minX;
    const int y = cell.y - minY;
    if (x >= 0 && y >= 0 && x < width && y < height) {
        cells[static_cast<std::size_t>(y * width + x)] = 1;
    }
}

bool WorldPainter::OpaqueOn(const Platform::TileLayer& layer, Platform::TileRef tile) {
    // The tile's colour and the layer's tint multiply, so either one being translucent is enough
    // to let the tiles below show through.
    if (Multiply(tile->color, layer.color()).a < 1.0f) {
        return false;
    }
    if (!tile->sprite) {
        return true;  // drawn as a filled cell
    }
    SDL_Texture* texture = context_.textures().Get(tile->sprite);
    // A sprite without a texture counts as not opaque although PaintLayer fills its cell with a
    // colour. The only effect is that the tiles below are drawn as well.
    return texture && context_.textures().Opaque(texture);
}

// NOTE: a full board draws every cell twice or more (background, territory, markers); the
// copies under an opaque tile are the bulk of a frame and show nothing.
void WorldPainter::FindHiddenCells(const std::vector<const Platform::TileLayer*>& layers) {
    // Expects the layers from bottom to top and leaves one mask per layer in hidden_, at the same
    // index. Sprites sorted between two layers need no special care: the opaque tile that hides a
    // cell is drawn after them too.
    hidden_.assign(layers.size(), CoverMask{});
    std::vector<CoverMask> above;  // per grid: what the layers drawn so far (top down) cover
    // Runs from the top layer down, so that when a layer's turn comes the mask holds just what
    // lies above it.
    for (std::size_t i = layers.size(); i-- > 0;) {
        const Platform::TileLayer& layer = *layers[i];
        const Platform::Grid* grid = AlignedGrid(layer);
        if (!grid || layer.usedCellCount() == 0) {
            continue;
        }
        auto mask = std::find_if(above.begin(), above.end(),
                                 [&](const CoverMask& m) { return m.grid == grid; });
        if (mask == above.end()) {
            // The union of the used areas of every layer on this grid bounds what can hide.
            CoverMask fresh;
            fresh.grid = grid;
            bool first = true;
            int maxX = 0;
            int maxY = 0;
            for (const Platform::TileLayer* other : layers) {
                if (AlignedGrid(*other) != grid || other->usedCellCount() == 0) {
                    continue;
                }
                // Bounds are half-open: max is one past the last cell, so max minus min below
                // gives the width and height without adding one.
                const Platform::CellBounds b = other->GetUsedBounds();
                fresh.minX = first ? b.min.x : std::min(fresh.minX, b.min.x);
                fresh.minY = first ? b.min.y : std::min(fresh.minY, b.min.y);
                maxX = first ? b.max.x : std::max(maxX, b.max.x);
                maxY = first ? b.max.y : std::max(maxY, b.max.y);
                first = false;
            }
            fresh.width = maxX - fresh.minX;
            fresh.height = maxY - fresh.minY;
            fresh.cells.assign(static_cast<std::size_t>(fresh.width * fresh.height), 0);
            above.push_back(std::move(fresh));
            // push_back may have moved the vector's storage, so the iterator is taken again
            // instead of reusing the one from the search.
            mask = above.end() - 1;
        }
        // The copy is taken before this layer adds its own tiles; the other way round, each opaque
        // tile would hide itself and vanish. With an opaque tile at (2, 3) on the top layer, that
        // layer's copy lacks (2, 3) and the copies of the aligned layers below it have it.
        hidden_[i] = *mask;
        Platform::TileRef lastTile = nullptr;
        bool opaque = false;
        layer.ForEachTile([&](Platform::CellPos position, Platform::TileRef tile) {
            // Neighbouring cells often share a tile, so the texture lookup is repeated only when
            // the tile changes.
            if (tile != lastTile) {
                lastTile = tile;
                opaque = OpaqueOn(layer, tile);
            }
            if (opaque) {
                mask->Add(position);
            }
        });
    }
}

// Paints the layer's tiles, leaving out those in `hidden` and, when `only` is given, those outside
// it. Null for either means no such limit. The cell edges it computes stay in columns_ and rows_,
// where PaintOutline and PaintCaption read them, so both must run before another layer is painted.
void WorldPainter::PaintLayer(const Platform::TileLayer& layer, const Mapping& mapping,
                              const CoverMask* hidden, const Platform::CellBounds* only) {
    if (layer.usedCellCount() == 0) {
        return;
    }
    const BoardCache::Placement placement = PlacementOf(layer);
    const Vec2 cell = placement.cell;
    const Vec2 origin = placement.origin;
    const Platform::CellBounds bounds = layer.GetUsedBounds();
    const int height = context_.outputHeight();
    // One more edge than there are cells: cell i lies between edges i and i + 1. As an empty layer
    // has already returned, there are at least two edges, which PaintOutline and PaintCaption rely
    // on when they read index 1.
    columns_.resize(static_cast<std::size_t>(bounds.width()) + 1);
    rows_.resize(static_cast<std::size_t>(bounds.height()) + 1);
    // Every cell edge is rounded once, so neighbouring cells meet without seams.
    for (int i = 0; i <= bounds.width(); ++i) {
        const float x = origin.x + static_cast<float>(bounds.min.x + i) * cell.x;
        // With an offset of 0 and cells 33.4 pixels wide, the edges fall on 0, 33, 67 and 100, so
        // the widths are 33, 34 and 33. Rounding position and width separately could leave gaps or
        // overlaps.
        columns_[static_cast<std::size_t>(i)] =
            static_cast<int>(std::lround(mapping.offset.x + mapping.scale.x * x));
    }
    for (int i = 0; i <= bounds.height(); ++i) {
        const float y = origin.y + static_cast<float>(bounds.min.y + i) * cell.y;
        // The mapping counts y from the bottom and SDL from the top: in an output 1920 high, a
        // mapped y of 100 becomes row 1820.
        rows_[static_cast<std::size_t>(i)] = static_cast<int>(
            std::lround(static_cast<float>(height) - (mapping.offset.y + mapping.scale.y * y)));
    }

    const Color tint = layer.color();
    Platform::TileRef lastTile = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Color modulate{};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    int drawn = 0;
    DrawList& list = context_.list();
    layer.ForEachTile([&](Platform::CellPos position, Platform::TileRef tile) {
        if ((hidden && hidden->Covers(position)) || (only && !only->Contains(position))) {
            return;
        }
        const int column = position.x - bounds.min.x;
        const int row = position.y - bounds.min.y;
        const int x0 = columns_[static_cast<std::size_t>(column)];
        const int x1 = columns_[static_cast<std::size_t>(column + 1)];
        const int y0 = rows_[static_cast<std::size_t>(row)];
        const int y1 = rows_[static_cast<std::size_t>(row + 1)];
        const SDL_Rect pixels{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0),
                              std::abs(y1 - y0)};
        // Tested before the texture lookup, so a tile that lies wholly off the output does not ask
        // for its picture.
        if (!context_.Visible(pixels)) {
            return;
        }
        if (tile != lastTile) {
            lastTile = tile;
            texture = context_.textures().Get(tile->sprite);
            // Texture, colour and blend mode depend on the tile and the layer's tint alone, so
            // they are kept for as long as the same tile repeats.
            modulate = ToSdlColor(Multiply(tile->color, tint));
            // Opaque pictures are copied, not blended: most of a board is opaque tiles.
            const bool opaque =
                modulate.a == 255 && (!texture || context_.textures().Opaque(texture));
            blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        }
        // A fully transparent tile is neither drawn nor counted.
        if (modulate.a == 0) {
            return;
        }
        if (texture) {
            list.Copy(texture, nullptr, &pixels, modulate, blend);
        } else {
            list.Fill(pixels, modulate, blend);
        }
        ++drawn;
    });
    context_.stats().tiles += drawn;
    // Both marks come after all of the layer's tiles, because they may reach over neighbouring
    // cells. Paint keeps layers that have either out of the cached run.
    if (layer.outline != Platform::TileLayer::Outline::None) {
        PaintOutline(layer, bounds);
    }
    if (!layer.caption.empty()) {
        PaintCaption(layer.caption, BoardBox(layer));
    }
}

namespace {

// Near black and near white: one of the two stands out over any colour under them.
const Color kMarkDark{0.05f, 0.05f, 0.08f, 1.0f};
const Color kMarkLight{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Legal: a solid light band along the outer edge with a dark rim outside it. Illegal: a band
// dashed dark and light, and a cross over the cells. Told apart by shape, not by colour.
void WorldPainter::PaintOutline(const Platform::TileLayer& layer,
                                const Platform::CellBounds& bounds) {
    const bool solid = layer.outline == Platform::TileLayer::Outline::Solid;
    const int cellPixels = std::max(1, std::abs(columns_[1] - columns_[0]));
    // The integer division is clamped: cells of 60 pixels give 10, cut to 8, cells of 30 give 5,
    // and cells of 12 give 2, raised to 3. The rims that go with these bands are 4, 2 and 2.
    const int band = std::clamp(cellPixels / 6, 3, 8);
    const int rim = std::max(2, band / 2);
    // Reuses the edges PaintLayer rounded, so the marks line up with the tiles to the pixel.
    const auto pixelsOf = [&](Platform::CellPos position) {
        const int column = position.x - bounds.min.x;
        const int row = position.y - bounds.min.y;
        const int x0 = columns_[static_cast<std::size_t>(column)];
        const int x1 = columns_[static_cast<std::size_t>(column + 1)];
        const int y0 = rows_[static_cast<std::size_t>(row)];
        const int y1 = rows_[static_cast<std::size_t>(row + 1)];
        return SDL_Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    };
    // One side of a cell as a strip `width` deep, `inset` in from the edge.
    const auto strip = [](const SDL_Rect& cell, int side, int inset, int width) {
        switch (side) {
            case 0:  // left
                return SDL_Rect{cell.x + inset, cell.y, width, cell.h};
            case 1:  // right
                // For a cell at x 100 that is 60 wide, inset 4 and width 8 give a strip from 148
                // to 156, which leaves the outer 4 pixels to the rim.
                return SDL_Rect{cell.x + cell.w - inset - width, cell.y, width, cell.h};
            case 2:  // top (SDL space)
                return SDL_Rect{cell.x, cell.y + inset, cell.w, width};
            default:  // bottom
                return SDL_Rect{cell.x, cell.y + cell.h - inset - width, cell.w, width};
        }
    };
    layer.ForEachTile([&](Platform::CellPos position, Platform::TileRef) {
        const SDL_Rect cell = pixelsOf(position);
        // Neighbours in SDL order of `strip`: left, right, up the board (top), down (bottom).
        const Platform::CellPos neighbours[4] = {{position.x - 1, position.y, position.z},
                                                 {position.x + 1, position.y, position.z},
                                                 {position.x, position.y + 1, position.z},
                                                 {position.x, position.y - 1, position.z}};
        for (int side = 0; side < 4; ++side) {
            // Only sides without a neighbouring tile are marked, so joined cells share one
            // contour: two cells side by side get six strips, not eight. The edge of a hole inside
            // the shape is marked too.
            if (layer.HasTile(neighbours[side])) {
                continue;
            }
            if (solid) {
                context_.FillRect(strip(cell, side, 0, rim), kMarkDark);
                context_.FillRect(strip(cell, side, rim, band), kMarkLight);
                continue;
            }
            // Two dashes per cell side, dark then light.
            const SDL_Rect whole = strip(cell, side, 0, band + rim);
            // The strip is split along its longer side. A length of 61 gives dashes of 30 and 31:
            // the second takes the odd pixel, so no gap is left at the end.
            const bool across = whole.w >= whole.h;
            const int length = across ? whole.w : whole.h;
            const int half = length / 2;
            SDL_Rect first = whole;
            SDL_Rect second = whole;
            if (across) {
                first.w = half;
                second.x += half;
                second.w = length - half;
            } else {
                first.h = half;
                second.y += half;
                second.h = length - half;
            }
            context_.FillRect(first, kMarkDark);
            context_.FillRect(second, kMarkLight);
        }
    });
    if (solid) {
        return;
    }
    // The cross over the whole rectangle the cells span.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // The first cell sets all four edges. Starting from the zeros above would stretch the
    // rectangle to the output's top-left corner.
    bool first = true;
    layer.ForEachTile([&](Platform::CellPos position, Platform::TileRef) {
        const SDL_Rect cell = pixelsOf(position);
        left = first ? cell.x : std::min(left, cell.x);
        top = first ? cell.y : std::min(top, cell.y);
        right = first ? cell.x + cell.w : std::max(right, cell.x + cell.w);
        bottom = first ? cell.y + cell.h : std::max(bottom, cell.y + cell.h);
        first = false;
    });
    // The corners were taken in SDL's space and are turned back to y counted from the bottom for
    // Line. The inset keeps the ends inside the outline: with height 1920, top 400, band 8 and rim
    // 4, the upper ends lie at 1920 - 400 - 12 = 1508.
    const float height = static_cast<float>(context_.outputHeight());
    const float inset = static_cast<float>(band + rim);
    const Vec2 a{static_cast<float>(left) + inset, height - static_cast<float>(top) - inset};
    const Vec2 b{static_cast<float>(right) - inset, height - static_cast<float>(bottom) + inset};
    const Vec2 c{static_cast<float>(left) + inset, height - static_cast<float>(bottom) + inset};
    const Vec2 d{static_cast<float>(right) - inset, height - static_cast<float>(top) - inset};
    const float thick = static_cast<float>(band + 2 * rim);
    // Both dark strokes go down before the light ones; otherwise the second dark stroke would cut
    // through the first light one where they cross.
    context_.Line(a, b, thick, kMarkDark);
    context_.Line(c, d, thick, kMarkDark);
    context_.Line(a, b, static_cast<float>(rim), kMarkLight);
    context_.Line(c, d, static_cast<float>(rim), kMarkLight);
}

namespace {

// Where a plate of `width` x `height` goes beside `cells` (SDL space, both boxes as left, top,
// right, bottom) inside `board`: to the right, else to the left, level with the middle row;
// above or below (towards the board's middle) only when neither side has room.
SDL_Rect CaptionPlate(const SDL_Rect& cells, int width, int height, int gap,
                      const SDL_Rect& board) {
    const int right = cells.x + cells.w;
    const int bottom = cells.y + cells.h;
    const int boardRight = board.x + board.w;
    const int boardBottom = board.y + board.h;
    const auto clampX = [&](int x) {
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow. A plate wider than the board then starts at the board's left edge.
        return std::clamp(x, board.x, std::max(board.x, boardRight - width));
    };
    const auto clampY = [&](int y) {
        return std::clamp(y, board.y, std::max(board.y, boardBottom - height));
    };
    const int besideY = clampY(cells.y + cells.h / 2 - height / 2);
    // On a board from 0 to 1000, with cells from 800 to 900, a gap of 4 and a width of 150, the
    // right side would end at 1054 and is refused, so the plate goes to the left at 646.
    if (right + gap + width <= boardRight) {
        return {right + gap, besideY, width, height};
    }
    if (cells.x - gap - width >= board.x) {
        return {cells.x - gap - width, besideY, width, height};
    }
    const int x = clampX(cells.x + cells.w / 2 - width / 2);
    const int above = cells.y - gap - height;
    const int below = bottom + gap;
    // Both sums are twice a middle, so the comparison needs no division. Cells in the upper half
    // of the board get the plate below them, the others above.
    const bool belowFirst = cells.y + bottom < board.y + boardBottom;
    int y = belowFirst ? below : above;
    // If the preferred place runs out of the board, the other one is taken. When neither fits, the
    // final clampY keeps the plate on the board at the price of covering some of the cells.
    if (y < board.y || y + height > boardBottom) {
        y = belowFirst ? above : below;
    }
    return {x, clampY(y), width, height};
}

}  // namespace

// A light text on a dark plate beside the cells, within the board.
void WorldPainter::PaintCaption(const std::string& caption, const SDL_Rect& board) {
    // These edges are the ones PaintLayer has just computed for this layer. min and max order
    // them, as rows run opposite to pixel y.
    const int left = std::min(columns_.front(), columns_.back());
    const int right = std::max(columns_.front(), columns_.back());
    const int top = std::min(rows_.front(), rows_.back());
    const int bottom = std::max(rows_.front(), rows_.back());
    const int cellPixels = std::max(1, std::abs(columns_[1] - columns_[0]));
    // The text follows the cell size but stays readable on tiny cells and modest on large ones: 10
    // gives 16, 25 stays 25, and 60 gives 34.
    const int pixelSize = std::clamp(cellPixels, 16, 34);
    TextCache::Key key;
    key.text = caption;
    key.pixelSize = pixelSize;
    key.bold = true;
    const TextCache::Entry* entry = context_.texts().Get(key);
    if (!entry || !entry->texture) {
        return;
    }
    // At a pixel size of 34 the pad is 5 and the gap 4, so a text of 120 by 40 gets a plate of 130
    // by 50.
    const int pad = std::max(2, pixelSize / 6);
    const int width = entry->width + 2 * pad;
    const int height = entry->height + 2 * pad;
    const int gap = std::max(2, pixelSize / 8);
    const SDL_Rect plate =
        CaptionPlate({left, top, right - left, bottom - top}, width, height, gap, board);
    context_.FillRect(plate, Color{0.05f, 0.05f, 0.08f, 0.82f});
    const SDL_Rect text{plate.x + pad, plate.y + pad, entry->width, entry->height};
    context_.DrawTexture(entry->texture, nullptr, text, kMarkLight);
    ++context_.stats().texts;
}

SDL_Rect WorldPainter::BoardBox(const Platform::TileLayer& layer) const {
    const int outputHeight = context_.outputHeight();
    SDL_Rect window{0, 0, context_.outputWidth(), outputHeight};
    const Platform::Grid* grid = layer.GetComponentInParent<Platform::Grid>();
    bool found = false;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // The board is what every layer on the same grid covers together.
    for (const Platform::TileLayer* other : tileLayers_) {
        // Layers without a grid compare equal through their null pointers and are measured
        // together. Empty layers have no extent to add.
        if (other->usedCellCount() == 0 || other->GetComponentInParent<Platform::Grid>() != grid) {
            continue;
        }
        const BoardCache::Placement placement = PlacementOf(*other);
        const Platform::CellBounds bounds = other->GetUsedBounds();
        // Opposite corners of the used area are mapped, then put in order below. The member
        // mapping_ is used, so Paint must have set it for the current camera.
        const Vec2 a = mapping_.Map(
            {placement.origin.x + static_cast<float>(bounds.min.x) * placement.cell.x,
             placement.origin.y + static_cast<float>(bounds.min.y) * placement.cell.y});
        const Vec2 b =
            mapping_.Map({placement.origin.x +
                              static_cast<float>(bounds.min.x + bounds.width()) * placement.cell.x,
                          placement.origin.y + static_cast<float>(bounds.min.y + bounds.height()) *
                                                   placement.cell.y});
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y0 = outputHeight - static_cast<int>(std::lround(std::max(a.y, b.y)));
        const int y1 = outputHeight - static_cast<int>(std::lround(std::min(a.y, b.y)));
        left = found ? std::min(left, x0) : x0;
        right = found ? std::max(right, x1) : x1;
        top = found ? std::min(top, y0) : y0;
        bottom = found ? std::max(bottom, y1) : y1;
        found = true;
    }
    if (!found) {
        return window;
    }
    SDL_Rect board{left, top, right - left, bottom - top};
    SDL_Rect visible{};
    // Only the part of the board on the output counts, so a caption is not placed out of view. A
    // board entirely outside it gives the whole output instead.
    return SDL_IntersectRect(&board, &window, &visible) ? visible : window;
}

void WorldPainter::PaintSprite(const Platform::SpriteRenderer& renderer, const Mapping& mapping) {
    const Platform::Sprite* sprite = renderer.sprite;
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
        return;
    }
    SDL_Texture* texture = context_.textures().Get(sprite);
    // Unlike a tile, a sprite without a texture leaves nothing on screen.
    if (!texture) {
        return;
    }
    const Platform::GameObject* object = renderer.gameObject();
    const Vec3 position = object->position();
    const Vec3 scale = object->lossyScale();
    const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    // Half the size in world units, measured from the object's position as the centre: 200 pixels
    // at 100 per unit and a scale of -1.5 give 1.5. The sign is dropped here because the flip
    // below accounts for it.
    const float halfWidth = static_cast<float>(sprite->width) / ppu * std::fabs(scale.x) * 0.5f;
    const float halfHeight = static_cast<float>(sprite->height) / ppu * std::fabs(scale.y) * 0.5f;
    const Vec2 a = mapping.Map({position.x - halfWidth, position.y - halfHeight});
    const Vec2 b = mapping.Map({position.x + halfWidth, position.y + halfHeight});
    const Platform::Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                std::fabs(b.y - a.y)};
    // A negative scale mirrors the sprite, as a flip does; two mirrorings cancel.
    const bool flipX = renderer.flipX != (scale.x < 0.0f);
    const bool flipY = renderer.flipY != (scale.y < 0.0f);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The platform turns counter-clockwise; SDL's angle turns clockwise.
    const double angle = -static_cast<double>(WorldRotation(object));
    ++context_.stats().sprites;
    context_.DrawTexture(texture, nullptr, context_.ToPixels(screen), renderer.color,
                         static_cast<SDL_RendererFlip>(flip), angle);
}

void WorldPainter::PaintText(const Platform::WorldText& text, const Mapping& mapping) {
    if (text.text.empty()) {
        return;
    }
    const int fontUnits = text.fontSize > 0 ? text.fontSize : kDefaultWorldFontSize;
    // A font size of 14, a character size of 0.1, 100 pixels per world unit and an object scale of
    // 1 give 140 pixels.
    const float pixels = static_cast<float>(fontUnits) * text.characterSize *
                         std::fabs(mapping.scale.y) * text.gameObject()->lossyScale().y;
    const int pixelSize = static_cast<int>(std::lround(pixels));
    // Text that rounds to less than one pixel is left out, as is text whose computed size is
    // negative.
    if (pixelSize < 1) {
        return;
    }
    const Vec3 position = text.gameObject()->position();
    const Vec2 anchor = mapping.Map({position.x, position.y});
    // A zero-sized rectangle at the anchor point: the text hangs from it as aligned.
    context_.DrawText(text.text, pixelSize, false, false, Platform::Rect{anchor.x, anchor.y, 0, 0},
                      text.alignment, text.color);
}

}  // namespace ZoneControl::Frontend::Sdl
