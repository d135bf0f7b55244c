/*
 * Pointer callbacks redirect the item being dragged: entering an area moves its placeholder there,
 * leaving sends the placeholder back, and a drop changes the list that DnDItem::OnEndDrag puts the
 * item into. Drags of objects without a DnDItem change nothing.
 */
#include "app/DnDArea.h"

#include "app/DnDItem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerEventData.h"

namespace Orvel::Core {

namespace {

DnDItem* DraggedItem(const Platform::PointerEventData& eventData) {
    return eventData.pointerDrag ? eventData.pointerDrag->GetComponent<DnDItem>() : nullptr;
}

}  // namespace

void DnDArea::OnPointerEnter(const Platform::PointerEventData& eventData) {
    if (DnDItem* item = DraggedItem(eventData)) {
        item->placeHolderParent = gameObject();
    }
}

void DnDArea::OnPointerExit(const Platform::PointerEventData& eventData) {
    DnDItem* item = DraggedItem(eventData);
    // Another area may already have claimed the placeholder; the comparison keeps a late exit from
    // undoing that.
    if (item && item->placeHolderParent == gameObject()) {
        item->placeHolderParent = item->parentToReturnTo;
    }
}

void DnDArea::OnDrop(const Platform::PointerEventData& eventData) {
    if (!eventData.pointerDrag) {
        return;
    }
    Platform::Log::Info(eventData.pointerDrag->name() + " => " + gameObject()->name());
    if (DnDItem* item = DraggedItem(eventData)) {
        item->parentToReturnTo = gameObject();
    }
}

}  // namespace Orvel::Core
