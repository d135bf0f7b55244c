#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/PlayerTemplateScriptable.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tile.h"

namespace Platform {
struct Sprite;
}

namespace ZoneControl::Scenes {

// The data assets a built scene refers to (tiles, player templates, the picker's empty
// template) live here, on one object of the scene, so they last exactly as long as the scene.
// Components hold plain pointers to them. Not copyable: a scene has one set of assets.
class SceneAssets : public Platform::Component {
public:
    SceneAssets() = default;
    SceneAssets(const SceneAssets&) = delete;

    Platform::TileRef MakeTile(std::string name, Platform::Color color,
                               const Platform::Sprite* sprite);
    Orvel::Game::ZoneControl::PlayerTemplateScriptable* MakeTemplate(std::string name);
    Orvel::Game::ZoneControl::PlayerTemplate* MakeEmptyTemplate();

    std::size_t tileCount() const { return tiles_.size(); }

private:
    std::vector<std::unique_ptr<Platform::Tile>> tiles_;
    std::vector<std::unique_ptr<Orvel::Game::ZoneControl::PlayerTemplateScriptable>> templates_;
    std::vector<std::unique_ptr<Orvel::Game::ZoneControl::PlayerTemplate>> plainTemplates_;
};

}  // namespace ZoneControl::Scenes
