/*
 * Loads each sprite picture into an SDL texture once and hands out the same texture from then on.
 * Get turns a sprite into a file path for Load, which checks the size in the PNG header, decodes
 * the picture, notes whether it is fully opaque and stores the result, a failure as null. The
 * textures belong to the cache, so a pointer from it is good only until Clear or the destructor.
 */
#include "frontend/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/MediaHeaders.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

// A surface with neither alpha nor a colour key is answered at once; others are converted to
// RGBA32, where byte 3 of a pixel is its alpha on either byte order. A failed conversion counts as
// not opaque, which costs only the faster copy.
bool AllOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface)) {
        return true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than w * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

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
    // The header first: decoding a picture whose header claims a huge size would take its
    // whole size in memory before anything could refuse it.
    std::string error;
    const auto size = Platform::MediaHeaders::ReadPng(file, error);
    // `over` is empty both for a picture that fits and for an unreadable header, so `size` is
    // tested as well.
    if (const std::string over = size ? limits_.SpriteOver(size->width, size->height) : "";
        !size || !over.empty()) {
        Platform::Log::Warning("Cannot load the picture " + key + ": " + (size ? over : error));
        textures_.emplace(key, nullptr);
        return nullptr;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (SDL_Surface* surface = IMG_Load(key.c_str())) {
        opaque = AllOpaque(surface);
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Pictures are drawn scaled; sampled without smoothing, their one-pixel lines (the
        // grid between cells) drop out at some sizes.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        if (opaque) {
            opaque_.insert(texture);
        }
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
            ++discarded_;
        }
    }
    textures_.clear();
    // Emptied together with the textures: a later texture made at a freed address would otherwise
    // pass for opaque.
    opaque_.clear();
}

}  // namespace ZoneControl::Frontend::Sdl
