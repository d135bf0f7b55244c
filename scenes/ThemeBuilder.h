#pragma once

#include <functional>
#include <string>

namespace Platform {
class Camera;
class GameObject;
}  // namespace Platform

namespace Orvel::MultiMap {
class MapManager;
}

namespace ZoneControl::Scenes {
class SceneAssets;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct ThemeLook;
struct BoardTiles;
struct InterfaceParts;

// The themes over every screen, the camera and the board; the stored choice is applied on the
// first frame. Sliders and the corner preview follow the theme too.
void Themes(InterfaceKit& kit, const InterfaceParts& ui, Platform::GameObject* consent,
            SceneAssets& assets, const BoardTiles& tiles, Orvel::MultiMap::MapManager& map,
            Platform::Camera& camera);

// Adds (or rebuilds) the theme record of the screen `name` under `root`, for screens made
// after Themes(); `backAnimations`, if any, is what the background-animation setting switches.
void ThemeScreen(InterfaceKit& kit, const std::string& name, Platform::GameObject* root,
                 Platform::GameObject* backAnimations = nullptr);

}  // namespace ZoneControl::Scenes::Builders

namespace ZoneControl::Scenes::Builders {

// `apply` runs with the look of every theme applied from now on, the first one included.
void FollowThemeLook(InterfaceKit& kit, std::function<void(const ThemeLook&)> apply);

}  // namespace ZoneControl::Scenes::Builders
