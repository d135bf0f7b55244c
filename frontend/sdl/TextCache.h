#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace ZoneControl::Frontend::Sdl {

class FontLibrary;

// Rendered texts as textures, so a text that stays the same is not rendered again every
// frame. The glyphs are rendered white; the caller tints the texture with the text's colour
// (SDL_SetTextureColorMod), so a colour change or a fade reuses the same texture. The least
// recently used textures go when the cache is full.
class TextCache {
public:
    enum class Align : std::int32_t { Left = 0, Center = 1, Right = 2 };

    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;  // pixels; 0 breaks lines at '\n' only
        Align align = Align::Left;

        bool operator==(const Key&) const = default;
    };

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t capacity = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a text; null for an empty text or when it cannot be rendered.
    const Entry* Get(const Key& key);

    // The height of one line at that size, for laying out empty or missing texts.
    int LineHeight(int pixelSize, bool bold);

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    // How many texts were rendered, for tests and statistics.
    std::uint64_t renders() const { return renders_; }
    // How many textures were destroyed: a new one may be made at a freed one's address.
    std::uint64_t discarded() const { return discarded_; }
    void Clear();

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    using Order = std::list<Key>;
    struct Slot {
        Entry entry;
        Order::iterator age;
    };

    Entry Render(const Key& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::size_t capacity_;
    Order order_;  // most recently used first
    std::unordered_map<Key, Slot, KeyHash> entries_;
    std::uint64_t renders_ = 0;
    std::uint64_t discarded_ = 0;
};

}  // namespace ZoneControl::Frontend::Sdl
