#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace ZoneControl::Scenes {

// A part whose box takes another size on a landscape screen, where its text grows and needs
// the room of a second line rather than a wider box than the screen's half allows.
class LandscapeSize : public Platform::Component {
public:
    Platform::RectTransform* rect = nullptr;
    Platform::Vec2 portrait;
    Platform::Vec2 landscape;

    // Gives `object`'s box the size `landscape` on a landscape screen, its present size on a
    // portrait one.
    static LandscapeSize* On(Platform::GameObject& object, Platform::Vec2 landscape);

    // Sizes the box for the screen's current shape.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    int shape_ = -1;  // 0 portrait, 1 landscape, -1 not sized yet
};

}  // namespace ZoneControl::Scenes
