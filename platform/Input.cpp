/*
 * Keeps mouse, touch, key and wheel state in one static State, which the frontend calls change and
 * the getters read. Presses and releases set edge flags beside the held flags; BeginFrame clears
 * the edges but leaves what is held, so it has to run between the frame that should see them and
 * the next events. Touches stay in the order they began, and the one at index 0 also moves the
 * mouse.
 */
#include "platform/Input.h"

#include <algorithm>

namespace Platform {
namespace {

bool ValidButton(int button) {
    return button >= 0 && button < Input::kButtonCount;
}

bool ValidKey(Input::Key key) {
    const auto index = static_cast<std::int32_t>(key);
    return index >= 0 && index < Input::kKeyCount;
}

}  // namespace

Input::State& Input::state() {
    static State state;
    return state;
}

bool Input::GetMouseButtonDown(int button) {
    // The range check comes first, so a bad button number reads as not pressed instead of indexing
    // past the array.
    return ValidButton(button) && state().down[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && state().held[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && state().up[button];
}
Vec2 Input::mousePosition() {
    return state().mouse;
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        // The default Touch has finger 0 and phase Began, like a real one, so compare the index
        // with touchCount() beforehand.
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return state().touches;
}

Vec2 Input::mouseScrollDelta() {
    return state().scroll;
}

void Input::AddMouseScroll(Vec2 steps) {
    State& s = state();
    s.scroll = s.scroll + steps;
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && state().keyDown[static_cast<std::int32_t>(key)];
}

void Input::PressKey(Key key) {
    if (ValidKey(key)) {
        state().keyDown[static_cast<std::int32_t>(key)] = true;
    }
}

void Input::BeginFrame() {
    State& s = state();
    s.scroll = Vec2{};
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    // Ended touches must go before the loop below, which would turn them into stationary ones that
    // stay in the list.
    std::erase_if(s.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
    }
}

void Input::SetMousePosition(Vec2 position) {
    state().mouse = position;
}

void Input::PressMouseButton(int button) {
    if (!ValidButton(button)) {
        return;
    }
    State& s = state();
    // A repeated press of a held button raises no second down edge.
    if (!s.held[button]) {
        s.down[button] = true;
    }
    s.held[button] = true;
}

void Input::ReleaseMouseButton(int button) {
    if (!ValidButton(button)) {
        return;
    }
    State& s = state();
    if (s.held[button]) {
        s.up[button] = true;
    }
    // The down edge is left alone: a press and release before the same frame shows both edges with
    // the button not held.
    s.held[button] = false;
}

void Input::BeginTouch(int fingerId, Vec2 position) {
    State& s = state();
    // Taken before the push, after which the list is no longer empty.
    const bool first = s.touches.empty();
    s.touches.push_back(Touch{fingerId, position, TouchPhase::Began});
    if (first) {
        s.mouse = position;
        PressMouseButton(kPrimaryButton);
    }
}

void Input::MoveTouch(int fingerId, Vec2 position) {
    State& s = state();
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        Touch& touch = s.touches[i];
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended) {
            touch.position = position;
            // A touch that began this frame stays Began even if it moves, so the frame still sees
            // its start.
            if (touch.phase != TouchPhase::Began) {
                touch.phase = TouchPhase::Moved;
            }
            if (i == 0) {
                s.mouse = position;
            }
        }
    }
}

void Input::EndTouch(int fingerId) {
    State& s = state();
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        Touch& touch = s.touches[i];
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended) {
            // The touch stays in the list until BeginFrame, so the running frame can see that it
            // ended.
            touch.phase = TouchPhase::Ended;
            if (i == 0) {
                ReleaseMouseButton(kPrimaryButton);
            }
        }
    }
}

void Input::Reset() {
    state() = State{};
}

}  // namespace Platform
