#include "scenes/SettingsRows.h"

#include <algorithm>
#include <utility>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "scenes/InterfaceKit.h"
#include "scenes/ScreenFit.h"

namespace ZoneControl::Scenes {

namespace {

constexpr float kLayoutWidth = 1080.0f;
constexpr float kLayoutHeight = 1920.0f;
// Portrait: the rows' step as drawn, the title's middle above the first row's, how far the
// title reaches above the first row's middle and a row below its own, and the least room left
// at the screen's top and bottom.
constexpr float kStep = 130.0f;
constexpr float kTitleAbove = 135.0f;
constexpr float kTitleReach = 177.0f;
constexpr float kRowReach = Builders::kTapSide / 2;
constexpr float kEdge = 12.0f;
// Landscape: each column's middle off the screen's middle, a row's middle right of its origin,
// the first row's height and the title's.
constexpr float kColumnX = 854.0f;
constexpr float kRowOffset = 25.0f;
constexpr float kLandscapeTop = 680.0f;
constexpr float kLandscapeTitle = 860.0f;

// The portrait canvas's height in layout units: the layout's width fits the screen's, so a
// screen longer than the layout shows more of its height.
float PortraitHeight() {
    const float width = static_cast<float>(std::max(Platform::Screen::width(), 1));
    const float height = static_cast<float>(Platform::Screen::height());
    return std::max(kLayoutHeight, kLayoutWidth * height / width);
}

}  // namespace

void SettingsRows::Add(Row row) {
    if (!fit) {
        return;
    }
    std::erase(row.parts, nullptr);
    Placed placed{std::move(row), fit->places.size()};
    const float columnX = placed.row.column == Column::Left ? -kColumnX : kColumnX;
    for (Platform::RectTransform* part : placed.row.parts) {
        const float x = part->anchoredPosition().x;
        fit->Add(part, {columnX + (x - kRowOffset) * kGrowth.x, 0.0f}, kGrowth);
    }
    rows_.push_back(std::move(placed));
    shown_.clear();
}

void SettingsRows::Apply() {
    width_ = Platform::Screen::width();
    height_ = Platform::Screen::height();
    shown_.clear();
    int count = 0;
    for (const Placed& placed : rows_) {
        const bool shown = !placed.row.offered || placed.row.offered();
        shown_.push_back(shown);
        count += shown ? 1 : 0;
        for (Platform::RectTransform* part : placed.row.parts) {
            if (part->gameObject()->activeSelf() != shown) {
                part->gameObject()->SetActive(shown);
            }
        }
    }
    if (!fit) {
        return;
    }
    // Portrait: as far apart as drawn when the screen's height allows, the whole list with the
    // title in the middle of the screen.
    const float steps = static_cast<float>(std::max(count - 1, 1));
    const float room = PortraitHeight() - 2.0f * kEdge - kTitleReach - kRowReach;
    const float step = std::min(kStep, room / steps);
    const float reach = static_cast<float>(std::max(count - 1, 0)) * step + kTitleReach + kRowReach;
    const float top = reach * 0.5f - kTitleReach;
    int portraitSlot = 0;
    int landscapeSlots[2] = {0, 0};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!shown_[i]) {
            continue;
        }
        const Placed& placed = rows_[i];
        int& landscapeSlot = landscapeSlots[placed.row.column == Column::Left ? 0 : 1];
        const float portraitY = top - step * static_cast<float>(portraitSlot++);
        const float landscapeY =
            kLandscapeTop - kStep * kGrowth.y * static_cast<float>(landscapeSlot++);
        for (std::size_t k = 0;
             k < placed.row.parts.size() && placed.firstPlace + k < fit->places.size(); ++k) {
            LandscapeFit::Place& place = fit->places[placed.firstPlace + k];
            place.portrait.y = portraitY;
            place.landscape.y = landscapeY;
        }
    }
    if (title) {
        title->anchoredPosition(
            {0.0f, ScreenFit::Landscape() ? kLandscapeTitle : top + kTitleAbove});
    }
    fit->Apply();
}

void SettingsRows::Update() {
    bool changed = Platform::Screen::width() != width_ || Platform::Screen::height() != height_ ||
                   shown_.size() != rows_.size();
    for (std::size_t i = 0; !changed && i < rows_.size(); ++i) {
        changed = rows_[i].row.offered && rows_[i].row.offered() != shown_[i];
    }
    if (changed) {
        Apply();
    }
}

void SettingsRows::OnCloned(const Platform::CloneMap& map) {
    fit = map.Remap(fit);
    title = map.Remap(title);
    for (Placed& placed : rows_) {
        for (Platform::RectTransform*& part : placed.row.parts) {
            part = map.Remap(part);
        }
    }
}

}  // namespace ZoneControl::Scenes
