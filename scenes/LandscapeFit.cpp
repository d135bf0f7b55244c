/*
 * Keeps two placements for each registered part and writes the one that suits the screen. Add only
 * records the pair, Apply writes scales and positions, and Update calls Apply again only when the
 * screen's shape differs from the one last laid out.
 */
#include "scenes/LandscapeFit.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

void LandscapeFit::Add(Platform::RectTransform* rect, Platform::Vec2 landscape, float scale) {
    Add(rect, landscape, Platform::Vec2{scale, scale});
}

void LandscapeFit::Add(Platform::RectTransform* rect, Platform::Vec2 landscape,
                       Platform::Vec2 scale) {
    if (!rect) {
        return;
    }
    // The portrait place is read from the rectangle at this moment, so a part has to be added
    // before a landscape layout has moved it.
    places.push_back({rect, rect->anchoredPosition(), landscape, scale});
    // -1 equals neither shape, so the next Update lays out the new part as well.
    shape_ = -1;
}

void LandscapeFit::Apply() {
    const bool landscape = ScreenFit::Landscape();
    shape_ = landscape ? 1 : 0;
    for (const Place& place : places) {
        if (place.rect) {
            const Platform::Vec2 scale = landscape ? place.landscapeScale : Platform::Vec2{1, 1};
            place.rect->gameObject()->localScale = {scale.x, scale.y, 1.0f};
            place.rect->anchoredPosition(landscape ? place.landscape : place.portrait);
        }
    }
}

void LandscapeFit::OnEnable() {
    Apply();
}

void LandscapeFit::Update() {
    if (shape_ != (ScreenFit::Landscape() ? 1 : 0)) {
        Apply();
    }
}

void LandscapeFit::OnCloned(const Platform::CloneMap& map) {
    for (Place& place : places) {
        place.rect = map.Remap(place.rect);
    }
}

}  // namespace ZoneControl::Scenes
