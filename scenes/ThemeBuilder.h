#pragma once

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
struct BoardTiles;
struct InterfaceParts;

// The themes over every screen, the camera and the board; the stored choice is applied on the
// first frame. The screens have no background animations.
void Themes(InterfaceKit& kit, const InterfaceParts& ui, Platform::GameObject* consent,
            SceneAssets& assets, const BoardTiles& tiles, Orvel::MultiMap::MapManager& map,
            Platform::Camera& camera);

}  // namespace ZoneControl::Scenes::Builders
