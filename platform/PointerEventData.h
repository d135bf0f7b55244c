#pragma once

#include "platform/Math.h"

namespace Platform {

class GameObject;

// What a pointer (the mouse or one finger) is doing, handed to the pointer handlers. The
// objects are valid for the duration of the call.
struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    // The finger id of a touch, or kMousePointerId.
    int pointerId = kMousePointerId;
    // Screen pixels, origin lower-left.
    Vec2 position;
    // Movement since the pointer's previous frame.
    Vec2 delta;
    Vec2 pressPosition;

    // The top object under the pointer, if any.
    GameObject* pointerCurrentRaycast = nullptr;
    // The object that received the pointer's enter, if any.
    GameObject* pointerEnter = nullptr;
    // The object that handled the press (down handler, else click handler).
    GameObject* pointerPress = nullptr;
    // The object being dragged, if a drag handler took the press.
    GameObject* pointerDrag = nullptr;

    bool dragging = false;
    // A release over the pressed object is still a click (no drag has started).
    bool eligibleForClick = false;
    // A down handler may turn this off so dragging starts with the first movement.
    bool useDragThreshold = true;
};

}  // namespace Platform
