#pragma once

#include <cstddef>

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace Platform {
class RectTransform;
}

namespace Orvel::MultiMap {
class ActionHistory;
}

namespace ZoneControl::Scenes {

// Lays the history's rows out one under another at their own height, newest on top, and
// scrolls them by a drag on the panel or the mouse wheel over it. Without a clipping mask, a
// row that does not lie wholly inside the viewport is hidden. A new entry brings the view
// back to the newest row.
class HistoryScroll : public Platform::Component,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
public:
    Orvel::MultiMap::ActionHistory* history = nullptr;
    // The rows' parent; its rectangle is the visible area.
    Platform::RectTransform* viewport = nullptr;
    float rowHeight = 70.0f;
    float spacing = 4.0f;
    // Canvas units one wheel step moves.
    float wheelStep = 140.0f;

    // Canvas units the list is moved up by: 0 shows the newest row at the top.
    float offset() const { return offset_; }
    // The largest offset: the oldest row at the bottom of the viewport.
    float maxOffset() const;
    // Moves the list up by `units` (down when negative), within the content.
    void ScrollBy(float units);
    // Places every row now.
    void Layout();

    void OnBeginDrag(const Platform::PointerEventData& eventData) override;
    void OnDrag(const Platform::PointerEventData& eventData) override;
    void OnEndDrag(const Platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // Screen pixels per canvas unit of the viewport.
    float PixelsPerUnit() const;

    float offset_ = 0.0f;
    std::size_t shownEntries_ = 0;
};

}  // namespace ZoneControl::Scenes
