/*
 * Creates the tiles and player templates of a scene and hands back plain pointers to them. A Make
 * call appends to its vector, which owns the object from then on.
 */
#include "scenes/SceneAssets.h"

#include <utility>

namespace ZoneControl::Scenes {

using Orvel::Game::ZoneControl::PlayerTemplate;
using Orvel::Game::ZoneControl::PlayerTemplateScriptable;

Platform::TileRef SceneAssets::MakeTile(std::string name, Platform::Color color,
                                        const Platform::Sprite* sprite) {
    auto tile = std::make_unique<Platform::Tile>();
    tile->name = std::move(name);
    tile->color = color;
    tile->sprite = sprite;
    tiles_.push_back(std::move(tile));
    // Growing the vector moves the unique_ptrs but not the tiles, so pointers handed out earlier
    // stay valid.
    return tiles_.back().get();
}

PlayerTemplateScriptable* SceneAssets::MakeTemplate(std::string name) {
    auto asset = std::make_unique<PlayerTemplateScriptable>();
    asset->name = std::move(name);
    templates_.push_back(std::move(asset));
    return templates_.back().get();
}

PlayerTemplate* SceneAssets::MakeEmptyTemplate() {
    plainTemplates_.push_back(std::make_unique<PlayerTemplate>());
    return plainTemplates_.back().get();
}

}  // namespace ZoneControl::Scenes
