#pragma once

#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PointerEventData.h"
#include "platform/WeakRef.h"

namespace Platform {

class GameObject;

// Routes the pointers of Platform::Input to the interface: every frame it finds what each
// touch (or, with no touches, the mouse) is over and sends enter, exit, down, up, click,
// begin-drag, drag, end-drag and drop events to the components that handle them (see
// PointerHandlers.h). It also keeps the selected object and answers whether a pointer is
// over an interface element.
//
// What is hit: the topmost graphic that is a raycast target on an active canvas, outside any
// canvas group that lets hits through. Later siblings and children lie above earlier ones;
// between canvases their drawing order decides (Canvas::RootCanvasesInDrawOrder).
class EventSystem : public Component {
public:
    EventSystem() = default;
    // A copy keeps the settings, not the pointers or the selection.
    EventSystem(const EventSystem& other)
        : Component(other), pixelDragThreshold(other.pixelDragThreshold) {}

    // The scene's event system: the last one enabled, else the first one in the scene.
    static EventSystem* current();

    // Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;

    // A touch with this finger id is over an interface element now.
    bool IsPointerOverGameObject(int fingerId) const;
    // The mouse pointer is over an interface element now.
    bool IsPointerOverGameObject() const;

    // The object of the topmost graphic hit at a screen point; none when nothing is.
    GameObject* RaycastTop(Vec2 screen) const;
    // Every object hit at a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected);

    // Runs one frame of pointer dispatch; Update calls it.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

private:
    struct PointerState {
        std::vector<WeakRef<GameObject>> hovered;  // the object under the pointer and its parents
        // What the last raycast hit, and where and on which screen size: a pointer at rest over
        // a scene that did not change is over the same object, so the raycast is not repeated.
        WeakRef<GameObject> hit;
        bool hitKnown = false;
        Vec2 hitPosition;
        int hitScreenWidth = 0;
        int hitScreenHeight = 0;
        WeakRef<GameObject> press;
        WeakRef<GameObject> drag;
        Vec2 position;
        Vec2 pressPosition;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool useDragThreshold = true;
        int lastSeenFrame = 0;
    };

    void ProcessPointer(int pointerId, Vec2 position, bool pressedNow, bool releasedNow);
    GameObject* Hit(PointerState& state, Vec2 position, bool pressOrRelease) const;
    // Sends exit and enter events where the hovered chain changed; whether it did.
    bool UpdateHover(PointerState& state, PointerEventData& data, GameObject* hit);
    void Press(PointerState& state, PointerEventData& data, GameObject* hit);
    void Move(PointerState& state, PointerEventData& data);
    void Release(PointerState& state, PointerEventData& data, GameObject* hit);
    void Cancel(int pointerId);
    PointerEventData MakeData(int pointerId, const PointerState& state, Vec2 position,
                              GameObject* hit) const;

    std::map<int, PointerState> pointers_;
    WeakRef<GameObject> selected_;
    int frame_ = 0;
    // Touches were seen and the mouse has not been used as a mouse since.
    bool touchDriven_ = false;
    Vec2 touchMousePosition_;
};

}  // namespace Platform
