/*
 * Places each listed rectangle by the screen's shape. The layout runs when the component is
 * enabled, and again from the per-frame check only when the shape differs from the one last laid
 * out.
 */
#include "scenes/MenuScreenFit.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

void MenuScreenFit::Apply() {
    const bool landscape = ScreenFit::Landscape();
    shape_ = landscape ? 1 : 0;
    for (const Place& place : places) {
        if (place.rect) {
            // Portrait writes a scale of 1 back, which undoes the landscape growth when the screen
            // turns.
            const float scale = landscape ? landscapeScale : 1.0f;
            place.rect->gameObject()->localScale = {scale, scale, 1.0f};
            place.rect->anchoredPosition(landscape ? place.landscape : place.portrait);
        }
    }
}

void MenuScreenFit::OnEnable() {
    Apply();
}

void MenuScreenFit::Update() {
    if (shape_ != (ScreenFit::Landscape() ? 1 : 0)) {
        Apply();
    }
}

void MenuScreenFit::OnCloned(const Platform::CloneMap& map) {
    for (Place& place : places) {
        place.rect = map.Remap(place.rect);
    }
}

}  // namespace ZoneControl::Scenes
