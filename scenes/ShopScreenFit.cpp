/*
 * Lays the shop's parts out when the component is enabled, and again when Update finds that the
 * orientation or the canvas width differs from the last layout. Portrait restores the recorded
 * positions at scale 1.
 */
#include "scenes/ShopScreenFit.h"

#include <algorithm>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

namespace {

// Room kept free between and beside the two columns, as a share of the screen's width.
constexpr float kLandscapeMargin = 0.02f;

}  // namespace

float ShopScreenFit::CanvasWidth() const {
    const auto* rect = GetComponent<Platform::RectTransform>();
    return rect ? rect->rect().width : 0.0f;
}

void ShopScreenFit::Apply() {
    const bool landscape = ScreenFit::Landscape();
    shape_ = landscape ? 1 : 0;
    width_ = CanvasWidth();
    // On a canvas 2400 wide the scale is 2400 * 0.98 / 1880, about 1.25, so a part is some 1176
    // wide and the columns are centred at -600 and 600.
    const float scale =
        landscape && columnWidth > 0.0f
            ? std::min(landscapeScale, width_ * (1.0f - kLandscapeMargin) / (2.0f * columnWidth))
            : 1.0f;
    for (const Place& place : places) {
        if (!place.rect) {
            continue;
        }
        place.rect->gameObject()->localScale = {scale, scale, 1.0f};
        if (!landscape) {
            place.rect->anchoredPosition(place.portrait);
            continue;
        }
        const float side = place.column == Column::Left ? -1.0f : 1.0f;
        place.rect->anchoredPosition({side * width_ * 0.25f, place.landscapeY * scale});
    }
}

void ShopScreenFit::OnEnable() {
    Apply();
}

void ShopScreenFit::Update() {
    if (shape_ != (ScreenFit::Landscape() ? 1 : 0) || width_ != CanvasWidth()) {
        Apply();
    }
}

void ShopScreenFit::OnCloned(const Platform::CloneMap& map) {
    for (Place& place : places) {
        // Without remapping, a copied screen would move the original's parts.
        place.rect = map.Remap(place.rect);
    }
}

}  // namespace ZoneControl::Scenes
