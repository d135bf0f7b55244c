#include "frontend/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace ZoneControl::Frontend::Sdl {

TextureCache::~TextureCache() {
    Clear();
}

std::filesystem::path TextureCache::FileOf(const Platform::Sprite& sprite) {
    if (!sprite.file.empty()) {
        return sprite.file;
    }
    if (sprite.path.empty()) {
        return {};
    }
    return Platform::Resources::Root() / sprite.path;
}

SDL_Texture* TextureCache::Get(const Platform::Sprite* sprite) {
    if (!sprite) {
        return nullptr;
    }
    const std::filesystem::path file = FileOf(*sprite);
    return file.empty() ? nullptr : Load(file);
}

SDL_Texture* TextureCache::Load(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(key.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        Platform::Log::Warning("Cannot load the picture " + key + ": " + IMG_GetError());
    }
    textures_.emplace(key, texture);
    return texture;
}

void TextureCache::Clear() {
    for (auto& [file, texture] : textures_) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    textures_.clear();
}

}  // namespace ZoneControl::Frontend::Sdl
