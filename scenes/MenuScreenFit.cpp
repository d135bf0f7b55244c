/*
 * Switches a set of buttons between portrait and landscape sizes, positions and font sizes.
 * Enabling lays them out; after that each update compares the screen's shape with the remembered
 * one and lays out again on a change. Cloning remaps the stored pointers.
 */
#include "scenes/MenuScreenFit.h"

#include "platform/CloneMap.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

void MenuScreenFit::Apply() {
    const bool landscape = ScreenFit::Landscape();
    shape_ = landscape ? 1 : 0;
    for (const Place& place : places) {
        if (place.rect) {
            place.rect->sizeDelta = landscape ? landscapeSize : portraitSize;
            place.rect->anchoredPosition(landscape ? place.landscape : place.portrait);
        }
        if (place.label) {
            place.label->fontSize = landscape ? landscapeFont : portraitFont;
        }
    }
}

void MenuScreenFit::OnEnable() {
    Apply();
}

void MenuScreenFit::Update() {
    // The initial -1 equals neither shape, so it counts as a change.
    if (shape_ != (ScreenFit::Landscape() ? 1 : 0)) {
        Apply();
    }
}

void MenuScreenFit::OnCloned(const Platform::CloneMap& map) {
    for (Place& place : places) {
        place.rect = map.Remap(place.rect);
        place.label = map.Remap(place.label);
    }
}

}  // namespace ZoneControl::Scenes
