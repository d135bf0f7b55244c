/*
 * Moves chosen parts outward on tall upright screens, on enabling and whenever the screen's size
 * changes. In landscape Apply leaves positions alone, so the fit's own layout stands.
 */
#include "scenes/TallColumn.h"

#include <algorithm>

#include "platform/CloneMap.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "scenes/LandscapeFit.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

namespace {

constexpr float kLayoutWidth = 1080.0f;
constexpr float kLayoutHeight = 1920.0f;

}  // namespace

void TallColumn::Add(Platform::RectTransform* rect, bool up) {
    if (rect) {
        parts_.push_back({rect, up});
    }
}

float TallColumn::Reach() {
    const float width = static_cast<float>(Platform::Screen::width());
    const float height = static_cast<float>(Platform::Screen::height());
    if (ScreenFit::Landscape() || width <= 0.0f) {
        return 0.0f;
    }
    // The layout scales with the screen's width here, so the screen is this many layout
    // units tall.
    const float tall = height * kLayoutWidth / width;
    // On a 1080 by 2400 screen the layout is 2400 units tall, 480 more than 1920, so parts move
    // 240 each way. A shorter screen gives 0.
    return std::max(0.0f, (tall - kLayoutHeight) * 0.5f);
}

void TallColumn::Apply() {
    width_ = Platform::Screen::width();
    height_ = Platform::Screen::height();
    if (!fit || ScreenFit::Landscape()) {
        return;
    }
    const float reach = Reach();
    for (const Part& part : parts_) {
        for (const LandscapeFit::Place& place : fit->places) {
            if (place.rect == part.rect && part.rect) {
                // Counted from the fit's portrait position, not the current one, so repeated calls
                // do not add up.
                part.rect->anchoredPosition(
                    {place.portrait.x, place.portrait.y + (part.up ? reach : -reach)});
            }
        }
    }
}

void TallColumn::OnEnable() {
    Apply();
}

void TallColumn::Update() {
    if (width_ != Platform::Screen::width() || height_ != Platform::Screen::height()) {
        Apply();
    }
}

void TallColumn::OnCloned(const Platform::CloneMap& map) {
    // The copy must follow its own fit and parts, as Apply matches them by pointer.
    fit = map.Remap(fit);
    for (Part& part : parts_) {
        part.rect = map.Remap(part.rect);
    }
}

}  // namespace ZoneControl::Scenes
