#include "app/DnDItem.h"

#include "platform/CanvasGroup.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/PointerEventData.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace Orvel::Core {

namespace {

// Interface elements are compared where they are drawn; plain objects by their position.
Platform::Vec2 ScreenPosition(const Platform::GameObject& object) {
    if (const auto* rect = object.GetComponent<Platform::RectTransform>()) {
        return rect->ScreenPosition();
    }
    const Platform::Vec3 world = object.position();
    return {world.x, world.y};
}

void MoveTo(Platform::GameObject& object, Platform::Vec2 screen) {
    if (auto* rect = object.GetComponent<Platform::RectTransform>()) {
        rect->SetScreenPosition(screen);
    } else {
        object.position({screen.x, screen.y, object.position().z});
    }
}

void BlockRaycasts(Platform::GameObject& object, bool block) {
    auto* group = object.GetComponent<Platform::CanvasGroup>();
    if (!group) {
        if (block) {
            return;
        }
        group = object.AddComponent<Platform::CanvasGroup>();
    }
    group->blocksRaycasts = block;
}

}  // namespace

void DnDItem::OnBeginDrag(const Platform::PointerEventData& /*eventData*/) {
    Platform::GameObject* item = gameObject();
    Platform::GameObject* container = item->parent();
    if (!container || dragging) {
        return;  // not in a list, or already being dragged by another pointer
    }
    dragging = true;

    // The placeholder takes the item's room in the list's layout.
    Platform::GameObject* holder = scene()->CreateObject("PlaceHolder", container);
    if (const auto* rect = item->GetComponent<Platform::RectTransform>()) {
        auto* holderRect = holder->AddComponent<Platform::RectTransform>();
        holderRect->anchorMin = rect->anchorMin;
        holderRect->anchorMax = rect->anchorMax;
        holderRect->pivot = rect->pivot;
        holderRect->sizeDelta = rect->sizeDelta;
    }
    if (const auto* element = item->GetComponent<Platform::LayoutElement>()) {
        holder->AddComponent<Platform::LayoutElement>(*element);
    }
    holder->SetSiblingIndex(item->GetSiblingIndex());
    placeHolder = holder;

    parentToReturnTo = container;
    placeHolderParent = container;

    // Lifted out of the list so it draws above it, staying where it was on the screen.
    const Platform::Vec2 onScreen = ScreenPosition(*item);
    if (Platform::GameObject* above = container->parent()) {
        item->SetParent(above);
    } else {
        item->SetSiblingIndex(container->childCount());
    }
    MoveTo(*item, onScreen);
    BlockRaycasts(*item, false);
}

void DnDItem::OnDrag(const Platform::PointerEventData& eventData) {
    if (!dragging) {
        return;
    }
    Platform::GameObject* item = gameObject();
    MoveTo(*item, eventData.position);

    Platform::GameObject* holder = placeHolder.get();
    Platform::GameObject* list = placeHolderParent.get();
    if (!holder || !list) {
        return;
    }
    if (holder->parent() != list) {
        holder->SetParent(list);
    }
    // The placeholder itself is skipped: before the layout has placed it in a new list its
    // position means nothing. Skipping it gives the same place as counting it once laid out.
    const float x = ScreenPosition(*item).x;
    std::size_t index = list->childCount();
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        Platform::GameObject* child = list->GetChild(i);
        if (child == holder || child == item) {
            continue;
        }
        if (x < ScreenPosition(*child).x) {
            index = i;
            if (holder->GetSiblingIndex() < index) {
                --index;
            }
            break;
        }
    }
    holder->SetSiblingIndex(index);
}

void DnDItem::OnEndDrag(const Platform::PointerEventData& /*eventData*/) {
    if (!dragging) {
        return;
    }
    dragging = false;
    Platform::GameObject* item = gameObject();
    Platform::GameObject* holder = placeHolder.get();
    // A list destroyed during the drag leaves the item where the placeholder is.
    Platform::GameObject* list = parentToReturnTo.get();
    if (!list && holder) {
        list = holder->parent();
    }
    if (list) {
        item->SetParent(list);
        item->SetSiblingIndex(holder && holder->parent() == list ? holder->GetSiblingIndex()
                                                                 : list->childCount());
        item->localPosition = {};
    }
    BlockRaycasts(*item, true);
    // Out of the layout now; the object itself goes at the end of the frame.
    if (Platform::GameObject* holder = placeHolder.get()) {
        holder->SetActive(false);
    }
    RemovePlaceHolder();
}

void DnDItem::OnDestroy() {
    // An item destroyed mid-drag must not leave its gap in the list.
    RemovePlaceHolder();
}

void DnDItem::RemovePlaceHolder() {
    if (Platform::GameObject* holder = placeHolder.get()) {
        scene()->Destroy(holder);
    }
    placeHolder = nullptr;
}

void DnDItem::OnCloned(const Platform::CloneMap& map) {
    parentToReturnTo = map.Remap(parentToReturnTo.get());
    placeHolderParent = map.Remap(placeHolderParent.get());
}

}  // namespace Orvel::Core
