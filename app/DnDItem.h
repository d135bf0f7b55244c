#pragma once

#include "platform/Component.h"
#include "platform/PointerHandlers.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
}

namespace Orvel::Core {

// An entry of an interface list that can be dragged to another place in its list, or into
// another list (a DnDArea). While it is dragged a placeholder keeps its place in the list.
class DnDItem : public Platform::Component,
                public Platform::IBeginDragHandler,
                public Platform::IDragHandler,
                public Platform::IEndDragHandler {
public:
    DnDItem() = default;
    // A copy is not being dragged.
    DnDItem(const DnDItem& other)
        : Component(other),
          parentToReturnTo(other.parentToReturnTo),
          placeHolderParent(other.placeHolderParent) {}

    // The list the item lands in when the drag ends.
    Platform::WeakRef<Platform::GameObject> parentToReturnTo;
    // The list the placeholder shows the item's place in.
    Platform::WeakRef<Platform::GameObject> placeHolderParent;

    Platform::GameObject* placeHolderObject() const { return placeHolder.get(); }

    void OnBeginDrag(const Platform::PointerEventData& eventData) override;
    void OnDrag(const Platform::PointerEventData& eventData) override;
    void OnEndDrag(const Platform::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void RemovePlaceHolder();

    Platform::WeakRef<Platform::GameObject> placeHolder;
    bool dragging = false;
};

}  // namespace Orvel::Core
