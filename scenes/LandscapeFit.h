#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

namespace ZoneControl::Scenes {

// How much a part of the reference layout grows on a landscape screen: a 120-unit button then
// stands a finger's width tall, and a popup's window still fits the screen's height.
inline constexpr float kLandscapeGrowth = 1.8f;

// Parts of a screen laid out again on a landscape screen, where the reference layout scaled to
// the screen's height would leave controls too small to tap and texts too small to read: there
// each part moves to a place of its own and grows as a whole, its labels with it. On a portrait
// screen the parts stand where the reference layout puts them.
class LandscapeFit : public Platform::Component {
public:
    struct Place {
        Platform::RectTransform* rect = nullptr;
        Platform::Vec2 portrait;
        Platform::Vec2 landscape;
        Platform::Vec2 landscapeScale{1.0f, 1.0f};
    };

    std::vector<Place> places;

    // Keeps `rect` where it stands on a portrait screen; on a landscape one moves it to
    // `landscape` and scales it by `scale`.
    void Add(Platform::RectTransform* rect, Platform::Vec2 landscape, float scale);
    // The same, wider or taller than it grows in the other direction: texts take their size
    // from the height, so a row can grow its letters more than its width.
    void Add(Platform::RectTransform* rect, Platform::Vec2 landscape, Platform::Vec2 scale);
    // Lays the parts out for the screen's current shape.
    void Apply();

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int shape_ = -1;  // 0 portrait, 1 landscape, -1 not laid out yet
};

}  // namespace ZoneControl::Scenes
