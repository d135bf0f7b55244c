/*
 * Declares the hover and drop callbacks by which a list redirects a dragged item. The area holds
 * no drag state; the target lists are kept in the DnDItem itself.
 */
#pragma once

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace Orvel::Core {

// A list that dragged DnDItems can be moved into.
class DnDArea : public Platform::Component,
                public Platform::IPointerEnterHandler,
                public Platform::IPointerExitHandler,
                public Platform::IDropHandler {
public:
    void OnPointerEnter(const Platform::PointerEventData& eventData) override;
    void OnPointerExit(const Platform::PointerEventData& eventData) override;
    void OnDrop(const Platform::PointerEventData& eventData) override;
};

}  // namespace Orvel::Core
