#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

#include "platform/Resources.h"

namespace Platform {
struct Sprite;
}

namespace ZoneControl::Frontend::Sdl {

// The pictures of sprites as textures of one renderer, loaded from their PNG files on first
// use and kept. A sprite whose file is missing or unreadable has no texture (it is drawn as a
// plain rectangle of its colour); that is logged once per file. So is a picture past the
// bound on its size, which is refused from its header before it is decoded.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer, Platform::ResourceLimits limits = {})
        : renderer_(renderer), limits_(limits) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const Platform::Sprite* sprite);
    SDL_Texture* Load(const std::filesystem::path& file);
    // True for a texture of this cache whose every pixel is opaque: it may be copied without
    // blending, which the software renderer does several times faster.
    bool Opaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

    // Where a sprite's pixels are: its own file, else its path under the resource root.
    static std::filesystem::path FileOf(const Platform::Sprite& sprite);

    std::size_t size() const { return textures_.size(); }
    // How many textures were destroyed: a new one may be made at a freed one's address.
    std::uint64_t discarded() const { return discarded_; }
    void Clear();

private:
    SDL_Renderer* renderer_;
    Platform::ResourceLimits limits_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // null: could not be loaded
    std::unordered_set<SDL_Texture*> opaque_;
    std::uint64_t discarded_ = 0;
};

}  // namespace ZoneControl::Frontend::Sdl
