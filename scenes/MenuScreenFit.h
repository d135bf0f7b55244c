#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class RectTransform;
class Text;
}  // namespace Platform

namespace ZoneControl::Scenes {

// The menu's buttons in one column on a portrait screen and in two larger columns on a
// landscape one, where the reference layout scaled to the screen's height would leave them too
// small to tap: there each button grows as a whole, its labels with it.
class MenuScreenFit : public Platform::Component {
public:
    struct Place {
        Platform::RectTransform* rect = nullptr;
        Platform::Vec2 portrait;
        Platform::Vec2 landscape;
    };

    float landscapeScale = 1.9f;
    std::vector<Place> places;

    // Lays the buttons out for the screen's current shape.
    void Apply();

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int shape_ = -1;  // 0 portrait, 1 landscape, -1 not laid out yet
};

}  // namespace ZoneControl::Scenes
