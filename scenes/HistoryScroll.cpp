#include "scenes/HistoryScroll.h"

#include <algorithm>

#include "board/ActionHistory.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"

namespace ZoneControl::Scenes {

float HistoryScroll::maxOffset() const {
    if (!history || !viewport) {
        return 0.0f;
    }
    const float count = static_cast<float>(history->entries().size());
    const float content = count * rowHeight + std::max(0.0f, count - 1.0f) * spacing;
    return std::max(0.0f, content - viewport->rect().height);
}

void HistoryScroll::ScrollBy(float units) {
    offset_ = std::clamp(offset_ + units, 0.0f, maxOffset());
    Layout();
}

float HistoryScroll::PixelsPerUnit() const {
    if (!viewport) {
        return 1.0f;
    }
    const float units = viewport->rect().height;
    const float pixels = viewport->ScreenRect().height;
    return units > 0.0f && pixels > 0.0f ? pixels / units : 1.0f;
}

void HistoryScroll::Layout() {
    if (!history || !viewport) {
        return;
    }
    const float height = viewport->rect().height;
    const float top = height * 0.5f;
    const auto& entries = history->entries();
    const std::size_t count = entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        // k counts from the newest entry, which is the last one kept.
        Platform::GameObject* row = entries[count - 1 - k].entryRow.get();
        if (!row) {
            continue;
        }
        const float rowTop = top - static_cast<float>(k) * (rowHeight + spacing) + offset_;
        const float rowBottom = rowTop - rowHeight;
        // Half a unit of slack so rounding does not hide a row that fits exactly.
        const bool inside = rowTop <= top + 0.5f && rowBottom >= -top - 0.5f;
        if (auto* rect = row->GetComponent<Platform::RectTransform>()) {
            rect->sizeDelta = {rect->sizeDelta.x, rowHeight};
            rect->anchoredPosition({rect->anchoredPosition().x, rowTop - rowHeight * 0.5f});
        }
        if (row->activeSelf() != inside) {
            row->SetActive(inside);
        }
    }
}

void HistoryScroll::OnEnable() {
    // Rows added while the panel was hidden are placed before it is first drawn again.
    Update();
}

void HistoryScroll::Update() {
    if (!history || !viewport) {
        return;
    }
    const std::size_t entries = history->entries().size();
    if (entries != shownEntries_) {
        // A new entry (or a cleared history) shows the newest row.
        shownEntries_ = entries;
        offset_ = 0.0f;
    }
    const float wheel = Platform::Input::mouseScrollDelta().y;
    if (wheel != 0.0f && viewport->gameObject()->activeInHierarchy() &&
        viewport->ContainsScreenPoint(Platform::Input::mousePosition())) {
        // Turning the wheel away from the player scrolls up, towards the newest rows.
        offset_ -= wheel * wheelStep;
    }
    offset_ = std::clamp(offset_, 0.0f, maxOffset());
    Layout();
}

void HistoryScroll::OnBeginDrag(const Platform::PointerEventData& eventData) {
    OnDrag(eventData);
}

void HistoryScroll::OnDrag(const Platform::PointerEventData& eventData) {
    // The rows follow the finger: a drag upwards (screen y grows) brings older rows up.
    ScrollBy(eventData.delta.y / PixelsPerUnit());
}

void HistoryScroll::OnEndDrag(const Platform::PointerEventData& /*eventData*/) {}

void HistoryScroll::OnCloned(const Platform::CloneMap& map) {
    history = map.Remap(history);
    viewport = map.Remap(viewport);
    offset_ = 0.0f;
    shownEntries_ = 0;
}

}  // namespace ZoneControl::Scenes
