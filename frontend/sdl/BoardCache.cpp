/*
 * Decides how much of a cached board picture must be drawn again. Prepare makes sure the texture
 * fits, records the present layers as pending and compares them with those the picture was last
 * painted from. Painted then turns the pending record into the accepted one, so it belongs after
 * the drawing that a plan asks for. An empty accepted record forces a full repaint.
 */
#include "frontend/sdl/BoardCache.h"

#include <algorithm>

namespace ZoneControl::Frontend::Sdl {

BoardCache::~BoardCache() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

bool BoardCache::EnsureTexture(int width, int height) {
    // Once the renderer has failed to provide a target texture, unsupported_ stays set and later
    // calls give up at once.
    if (unsupported_ || width <= 0 || height <= 0) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (texture_ && SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h) == 0 && w == width &&
        h == height) {
        return true;
    }
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    // A new texture has none of the old picture, so the record is dropped and the next comparison
    // asks for everything.
    layers_.clear();
    if (!SDL_RenderTargetSupported(renderer_)) {
        unsupported_ = true;
        return false;
    }
    // The output's own format, so copying the picture out is a plain copy of its pixels.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
        format = info.texture_formats[0];
    }
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
        unsupported_ = true;
        return false;
    }
    // The picture replaces what lies under it, with no blending by its alpha.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

BoardCache::Plan BoardCache::Prepare(const std::vector<const Platform::TileLayer*>& layers,
                                     const std::vector<Placement>& placements, const View& view) {
    pending_.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The weak reference and the plain address are kept side by side: the first tells later
        // whether the layer still lives, the second is what it is compared with.
        pending_.push_back({layers[i], layers[i], layers[i]->version(), placements[i]});
    }
    Plan plan;
    // A fresh plan says Repaint::All, so each early return below asks for a full repaint.
    if (!EnsureTexture(view.width, view.height)) {
        return plan;
    }
    const bool sameShape =
        !layers_.empty() && view == view_ && layers_.size() == pending_.size() &&
        std::equal(layers_.begin(), layers_.end(), pending_.begin(),
                   [](const Entry& was, const Entry& now) {
                       // A layer gone and another made at its address is not the same layer.
                       return was.layer.get() == now.address && was.placement == now.placement;
                   });
    view_ = view;
    if (!sameShape) {
        return plan;
    }
    // Cells redrawn one by one line up only when every layer lies on the same cells.
    const bool aligned = std::all_of(pending_.begin(), pending_.end(), [&](const Entry& entry) {
        return entry.placement == pending_.front().placement;
    });
    bool any = false;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].version == pending_[i].version) {
            continue;
        }
        Platform::CellBounds changed;
        // When the layer cannot say what changed since the painted version, no cell range can be
        // trusted to cover it, and everything is drawn again.
        if (!aligned || !pending_[i].address->ChangedSince(layers_[i].version, changed)) {
            return plan;
        }
        if (changed.width() <= 0 || changed.height() <= 0) {
            continue;
        }
        if (!any) {
            plan.cells = changed;
            any = true;
            continue;
        }
        // The range grows to hold the changes of several layers: min (2, 3), max (5, 4) joined
        // with min (4, 1), max (6, 2) gives min (2, 1), max (6, 4).
        plan.cells.min.x = std::min(plan.cells.min.x, changed.min.x);
        plan.cells.min.y = std::min(plan.cells.min.y, changed.min.y);
        plan.cells.max.x = std::max(plan.cells.max.x, changed.max.x);
        plan.cells.max.y = std::max(plan.cells.max.y, changed.max.y);
    }
    plan.repaint = any ? Repaint::Cells : Repaint::None;
    return plan;
}

void BoardCache::Painted() {
    // The accepted versions come from Prepare, not from the layers now, so a change made after
    // Prepare still shows up as a difference next time.
    layers_ = pending_;
    ++pictures_;
}

}  // namespace ZoneControl::Frontend::Sdl
