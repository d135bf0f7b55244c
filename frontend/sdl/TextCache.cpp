/*
 * Looks texts up in a hash map and renders them on a miss, while a list of the same keys records
 * how recently each was used. Each slot holds an iterator to its list node, so the map and the
 * list must change together. A pointer from Get lasts until its entry is evicted or Clear runs, so
 * it should not be kept across another Get.
 */
#include "frontend/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "frontend/sdl/FontLibrary.h"

namespace ZoneControl::Frontend::Sdl {

// Mixes in all the fields that Key's equality compares, so texts differing just in size or
// alignment spread out too.
std::size_t TextCache::KeyHash::operator()(const Key& key) const noexcept {
    std::size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<std::size_t>(key.pixelSize));
    mix(key.bold ? 1u : 0u);
    mix(static_cast<std::size_t>(key.wrapWidth));
    mix(static_cast<std::size_t>(key.align));
    return hash;
}

// A capacity of 0 becomes 1, since Get stores the entry it returns.
TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity > 0 ? capacity : 1) {}

// The cache must go before its renderer, which destroys its own textures when it is destroyed.
TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [key, slot] : entries_) {
        if (slot.entry.texture) {
            SDL_DestroyTexture(slot.entry.texture);
            ++discarded_;
        }
    }
    entries_.clear();
    order_.clear();
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = fonts_.Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

const TextCache::Entry* TextCache::Get(const Key& key) {
    if (key.text.empty()) {
        return nullptr;
    }
    if (auto found = entries_.find(key); found != entries_.end()) {
        // Splicing moves the node to the front without copying the key, and the stored iterator
        // stays valid.
        order_.splice(order_.begin(), order_, found->second.age);
        return found->second.entry.texture ? &found->second.entry : nullptr;
    }
    // Room is made before the insert: at capacity 256, the 257th distinct text evicts the one
    // unused for longest. Failed texts count towards the limit as well.
    while (entries_.size() >= capacity_ && !order_.empty()) {
        auto oldest = entries_.find(order_.back());
        if (oldest->second.entry.texture) {
            SDL_DestroyTexture(oldest->second.entry.texture);
            ++discarded_;
        }
        entries_.erase(oldest);
        order_.pop_back();
    }
    order_.push_front(key);
    // A text that cannot be rendered is remembered too, so it is not tried every frame.
    auto [slot, inserted] = entries_.emplace(key, Slot{Render(key), order_.begin()});
    return slot->second.entry.texture ? &slot->second.entry : nullptr;
}

TextCache::Entry TextCache::Render(const Key& key) {
    // Counts attempts, including those that fail below.
    ++renders_;
    TTF_Font* font = fonts_.Get(key.pixelSize, key.bold);
    if (!font) {
        return {};
    }
    // The alignment stays set on the font, so each render sets it anew.
    switch (key.align) {
        case Align::Left:
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
            break;
        case Align::Center:
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            break;
        case Align::Right:
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_RIGHT);
            break;
    }
    const SDL_Color white{255, 255, 255, 255};
    const Uint32 wrap = key.wrapWidth > 0 ? static_cast<Uint32>(key.wrapWidth) : 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, wrap);
    if (!surface) {
        return {};
    }
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entry;
}

}  // namespace ZoneControl::Frontend::Sdl
