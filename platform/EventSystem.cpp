/*
 * Turns each frame's touches or mouse state into pointer events on scene objects. Process hands
 * each pointer to ProcessPointer, which finds what is hit, updates the hover chain, presses or
 * moves, and releases last. What must outlive the frame sits in one PointerState per pointer id,
 * and the event data is built from it anew. Objects are kept between frames as weak references,
 * because handlers may destroy them. A pointer that disappears without a release is wound up by
 * Cancel.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PointerHandlers.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Selectable.h"

namespace Platform {
namespace {

// One reference shared by all event systems, created on first use. Being weak, it does not keep a
// destroyed system alive.
WeakRef<EventSystem>& CurrentRef() {
    static WeakRef<EventSystem> current;
    return current;
}

// The owner is checked too, so an object marked for destruction gets no events even while its
// component is not marked itself.
bool Usable(const Component& component) {
    return !component.destroying() && component.isActiveAndEnabled() &&
           !component.gameObject()->destroying();
}

template <class Handler>
bool HasHandler(const GameObject* object) {
    // The handler kind may be an event interface or a component class such as Selectable; the cast
    // from Component serves both.
    for (const auto& component : object->components()) {
        if (dynamic_cast<Handler*>(component.get()) && Usable(*component)) {
            return true;
        }
    }
    return false;
}

// The nearest object, from `from` upwards, with a usable component of the handler's kind.
template <class Handler>
GameObject* HandlerObject(GameObject* from) {
    for (GameObject* object = from; object; object = object->parent()) {
        if (HasHandler<Handler>(object)) {
            return object;
        }
    }
    return nullptr;
}

// Calls every usable handler of the kind on the object. A handler that throws is logged and
// the dispatch goes on.
template <class Handler, class Call>
void Execute(GameObject* object, Call call) {
    if (!object || object->destroying()) {
        return;
    }
    // Handlers are gathered before the first call, so one that adds components cannot upset the
    // loop over components(). Whether a handler is usable is decided here, not again before its
    // call.
    std::vector<Handler*> handlers;
    for (const auto& component : object->components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && Usable(*component)) {
            handlers.push_back(handler);
        }
    }
    for (Handler* handler : handlers) {
        try {
            call(*handler);
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        }
    }
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

EventSystem* EventSystem::current() {
    // The cached system counts only while it is enabled and not being destroyed. Otherwise the
    // active scene is searched and the result, null included, replaces it.
    EventSystem* cached = CurrentRef().get();
    if (cached && cached->isActiveAndEnabled() && !cached->destroying()) {
        return cached;
    }
    Scene* scene = Scene::Active();
    EventSystem* found = scene ? scene->FindFirst<EventSystem>() : nullptr;
    CurrentRef() = WeakRef<EventSystem>(found);
    return found;
}

void EventSystem::OnEnable() {
    CurrentRef() = WeakRef<EventSystem>(this);
}

void EventSystem::OnDisable() {
    // The ids are copied first because Cancel erases from pointers_, which would invalidate the
    // iterator of a loop over the map.
    std::vector<int> ids;
    for (const auto& [pointerId, state] : pointers_) {
        ids.push_back(pointerId);
    }
    for (int pointerId : ids) {
        Cancel(pointerId);
    }
    // Another system enabled later may have taken the place already; it must keep it.
    if (CurrentRef().get() == this) {
        CurrentRef() = WeakRef<EventSystem>();
    }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<GameObject*> hits;
    const Scene* owner = scene();
    if (!owner) {
        return hits;
    }
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder(*owner);
    // The list runs from bottom to top, so walking it backwards yields the topmost hit first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->Raycast(screen)) {
            hits.push_back((*it)->gameObject());
        }
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    const Scene* owner = scene();
    if (!owner) {
        return nullptr;
    }
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder(*owner);
    // The same walk as in RaycastAll, but it stops at the first hit, which spares testing the
    // graphics below it.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->Raycast(screen)) {
            return (*it)->gameObject();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // Looks up the finger among the current touches and raycasts afresh, without using the hit
    // kept for dispatch. A finger that is not touching gives false.
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId == fingerId) {
            return RaycastTop(touch.position) != nullptr;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    return RaycastTop(Input::mousePosition()) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    selected_ = WeakRef<GameObject>(selected);
}

void EventSystem::Process() {
    // The frame number stamps every pointer handled below; a pointer with an older stamp was not
    // seen this frame.
    ++frame_;
    const std::vector<Touch> touches = Input::touches();
    if (!touches.empty()) {
        // The first touch also drives the mouse state; it is handled once, as a touch.
        touchDriven_ = true;
        // Refreshed on every frame with touches, so it ends up as the mouse position of the last
        // such frame, against which later mouse movement is judged.
        touchMousePosition_ = Input::mousePosition();
        for (const Touch& touch : touches) {
            ProcessPointer(touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                           touch.phase == TouchPhase::Ended);
        }
    } else {
        const Vec2 mouse = Input::mousePosition();
        const bool down = Input::GetMouseButtonDown(Input::kPrimaryButton);
        const bool up = Input::GetMouseButtonUp(Input::kPrimaryButton);
        // After touches the mouse rests where the last finger lifted; it becomes a pointer
        // again only once it is used as a mouse.
        if (touchDriven_ && (down || up || !(mouse == touchMousePosition_))) {
            touchDriven_ = false;
        }
        if (!touchDriven_) {
            ProcessPointer(PointerEventData::kMousePointerId, mouse, down, up);
        }
    }
    // Finds touches that vanished without an Ended phase, and the mouse once touches take over. If
    // the mouse hovers over a button in frame 7 and a finger lands in frame 8, the mouse keeps
    // stamp 7 and is cancelled, so the button gets its exit event.
    std::vector<int> gone;
    for (const auto& [pointerId, state] : pointers_) {
        if (state.lastSeenFrame != frame_) {
            gone.push_back(pointerId);
        }
    }
    for (int pointerId : gone) {
        Cancel(pointerId);
    }
}

PointerEventData EventSystem::MakeData(int pointerId, const PointerState& state, Vec2 position,
                                       GameObject* hit) const {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    // Measured from the position stored at the end of the pointer's previous pass, so this must
    // run before ProcessPointer stores the new one.
    data.delta = position - state.position;
    data.pressPosition = state.pressPosition;
    data.pointerCurrentRaycast = hit;
    data.pointerEnter = state.hovered.empty() ? nullptr : state.hovered.front().get();
    data.pointerPress = state.press.get();
    data.pointerDrag = state.drag.get();
    data.dragging = state.dragging;
    data.eligibleForClick = state.eligibleForClick;
    data.useDragThreshold = state.useDragThreshold;
    return data;
}

void EventSystem::ProcessPointer(int pointerId, Vec2 position, bool pressedNow, bool releasedNow) {
    auto [it, added] = pointers_.try_emplace(pointerId);
    PointerState& state = it->second;
    if (added) {
        // A new pointer starts where it is first seen; otherwise its first delta would be a jump
        // from the default position.
        state.position = position;
    }
    state.lastSeenFrame = frame_;
    // A press or release forces a new raycast, so clicks and drops never rely on a remembered hit.
    GameObject* hit = Hit(state, position, pressedNow || releasedNow);
    PointerEventData data = MakeData(pointerId, state, position, hit);

    // Hover comes before the press, so an object receives enter before down, even for a finger
    // that has just landed.
    const bool hoverChanged = UpdateHover(state, data, hit);
    // A touch first seen as it ended went down and up within one frame.
    const bool pressNow = pressedNow || (releasedNow && !state.pressed);
    const bool moved = !(position == state.position);
    if (pressNow) {
        Press(state, data, hit);
    } else if (state.pressed) {
        Move(state, data);
    }
    // Handlers called now may move what lies under the pointer without the scene seeing it:
    // the next frame looks again.
    if (hoverChanged || pressNow || releasedNow || (state.pressed && moved)) {
        state.hitKnown = false;
    }
    // Not an else branch of the press: a tap that begins and ends in one frame runs Press and then
    // Release here, and can still click.
    if (releasedNow && state.pressed) {
        Release(state, data, hit);
    }
    state.position = position;
    // This stays last because Cancel erases the map entry that state refers to.
    if (releasedNow && pointerId != PointerEventData::kMousePointerId) {
        Cancel(pointerId);  // the finger has lifted: it is over nothing any more
    }
}

GameObject* EventSystem::Hit(PointerState& state, Vec2 position, bool pressOrRelease) const {
    const Scene* owner = scene();
    // The remembered hit is reused only if the pointer, the screen size and the scene are all
    // unchanged and nothing was pressed or released. Any doubt leads to a new raycast.
    const bool same = state.hitKnown && !pressOrRelease && position == state.hitPosition &&
                      Screen::width() == state.hitScreenWidth &&
                      Screen::height() == state.hitScreenHeight && owner &&
                      owner->stillSinceLastFrame();
    if (same) {
        return state.hit.get();
    }
    GameObject* hit = RaycastTop(position);
    state.hit = WeakRef<GameObject>(hit);
    state.hitKnown = true;
    state.hitPosition = position;
    state.hitScreenWidth = Screen::width();
    state.hitScreenHeight = Screen::height();
    return hit;
}

bool EventSystem::UpdateHover(PointerState& state, PointerEventData& data, GameObject* hit) {
    // The chain runs from the hit object up to its root, so a parent stays hovered while the
    // pointer is over one of its children.
    std::vector<GameObject*> chain;
    for (GameObject* object = hit; object; object = object->parent()) {
        chain.push_back(object);
    }
    std::vector<GameObject*> previous;
    for (const WeakRef<GameObject>& ref : state.hovered) {
        if (GameObject* object = ref.get()) {
            previous.push_back(object);
        }
    }
    if (chain == previous) {
        return false;
    }
    auto contains = [](const std::vector<GameObject*>& list, const GameObject* object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    // The new chain is stored before any event goes out, and pointerEnter already names the new
    // object during the exit calls.
    state.hovered.clear();
    for (GameObject* object : chain) {
        state.hovered.emplace_back(object);
    }
    data.pointerEnter = hit;
    // Only the difference is reported, exits first. Going from chain {label, button, panel} to
    // {icon, button, panel} sends exit to the label and enter to the icon; button and panel hear
    // nothing.
    for (GameObject* object : previous) {
        if (!contains(chain, object)) {
            Execute<IPointerExitHandler>(
                object, [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
        }
    }
    for (GameObject* object : chain) {
        if (!contains(previous, object)) {
            Execute<IPointerEnterHandler>(
                object, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        }
    }
    return true;
}

void EventSystem::Press(PointerState& state, PointerEventData& data, GameObject* hit) {
    state.pressed = true;
    state.pressPosition = data.position;
    state.dragging = false;
    data.pressPosition = data.position;
    // Movement up to the press is not part of a drag, so the down event carries no delta.
    data.delta = {};
    data.dragging = false;
    data.eligibleForClick = true;
    data.useDragThreshold = true;

    // Pressing anything but the selected control clears the selection; a control that takes
    // the press selects itself.
    if (HandlerObject<Selectable>(hit) != selected_.get()) {
        SetSelectedGameObject(nullptr);
    }
    // Both targets are looked up before the down handlers run, so changes those handlers make to
    // the hierarchy do not redirect the drag.
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    data.pointerPress = down;
    data.pointerDrag = drag;
    Execute<IPointerDownHandler>(
        down, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Without a down handler the click handler's object takes the press, so an object that handles
    // only clicks can still be clicked.
    GameObject* press = down ? down : HandlerObject<IPointerClickHandler>(hit);
    state.press = WeakRef<GameObject>(press);
    state.drag = WeakRef<GameObject>(drag);
    state.eligibleForClick = true;
    // Read back from the event data after the down handlers, so a value set there decides whether
    // this drag waits for the threshold.
    state.useDragThreshold = data.useDragThreshold;
    data.pointerPress = press;
}

void EventSystem::Move(PointerState& state, PointerEventData& data) {
    GameObject* drag = state.drag.get();
    if (!drag || (data.delta.x == 0.0f && data.delta.y == 0.0f)) {
        return;
    }
    if (!state.dragging) {
        // The distance is taken from the press point, not from the last frame. With a threshold of
        // 10 and steps of 4 pixels along a line, the drag begins on the third step, at 12; a
        // distance of exactly 10 also begins it.
        if (state.useDragThreshold &&
            Distance(data.position, state.pressPosition) < pixelDragThreshold) {
            return;
        }
        state.dragging = true;
        // A drag rules out the click even if the pointer returns to where it started.
        state.eligibleForClick = false;
        data.dragging = true;
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag,
                                   [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // A drag ends the press of anything else: it will not be clicked.
        if (GameObject* press = state.press.get(); press && press != drag) {
            Execute<IPointerUpHandler>(
                press, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            // Forgetting the pressed object keeps Release or Cancel from sending it a second up
            // event. If it is also the dragged object, it stays and gets its up event at the end.
            state.press = WeakRef<GameObject>();
            data.pointerPress = nullptr;
        }
    }
    // Also runs in the frame the drag begins, right after OnBeginDrag.
    Execute<IDragHandler>(drag, [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, PointerEventData& data, GameObject* hit) {
    GameObject* press = state.press.get();
    Execute<IPointerUpHandler>(press,
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // A click needs the release to fall on the pressed object or on a descendant whose nearest
    // click handler is that object. If a child took the press through its down handler and only
    // its parent handles clicks, the two differ and no click is sent.
    if (press && state.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (state.dragging) {
        // The drop goes to what lies under the pointer, not to the dragged object, and comes
        // before end-drag, so the target acts while the drag is still open.
        Execute<IDropHandler>(HandlerObject<IDropHandler>(hit),
                              [&](IDropHandler& handler) { handler.OnDrop(data); });
        Execute<IEndDragHandler>(state.drag.get(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    state.pressed = false;
    state.dragging = false;
    state.eligibleForClick = false;
    state.press = WeakRef<GameObject>();
    state.drag = WeakRef<GameObject>();
}

void EventSystem::Cancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    // The state is copied and its entry erased before any handler runs, so a handler that calls
    // back into this system finds the pointer already gone.
    PointerState state = it->second;
    pointers_.erase(it);
    PointerEventData data = MakeData(pointerId, state, state.position, nullptr);
    data.delta = {};
    // A cancelled pointer ends its drag and press without a click or a drop, as it was not
    // released over anything.
    if (state.dragging) {
        Execute<IEndDragHandler>(state.drag.get(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    if (state.pressed) {
        Execute<IPointerUpHandler>(state.press.get(),
                                   [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    }
    // Every object still in the hover chain gets its exit, so none is left looking hovered.
    for (const WeakRef<GameObject>& ref : state.hovered) {
        Execute<IPointerExitHandler>(
            ref.get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
}

}  // namespace Platform
