/*
 * Switches a box between two stored sizes as the screen turns. On records both, and Update writes
 * one only after the shape has changed.
 */
#include "scenes/LandscapeSize.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

LandscapeSize* LandscapeSize::On(Platform::GameObject& object, Platform::Vec2 landscape) {
    auto* size = object.AddComponent<LandscapeSize>();
    size->rect = object.GetComponent<Platform::RectTransform>();
    // The present size becomes the portrait one whatever the screen's shape, so the box must still
    // have its reference size here.
    size->portrait = size->rect->sizeDelta;
    size->landscape = landscape;
    return size;
}

void LandscapeSize::Apply() {
    const bool wide = ScreenFit::Landscape();
    shape_ = wide ? 1 : 0;
    if (rect) {
        rect->sizeDelta = wide ? landscape : portrait;
    }
}

void LandscapeSize::Update() {
    if (shape_ != (ScreenFit::Landscape() ? 1 : 0)) {
        Apply();
    }
}

void LandscapeSize::OnCloned(const Platform::CloneMap& map) {
    rect = map.Remap(rect);
}

}  // namespace ZoneControl::Scenes
