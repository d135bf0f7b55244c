#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3 };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch state of the current frame. Screen positions are pixels with the origin
// at the lower-left corner of the window and y upwards. The frontend feeds events before the
// frame runs; the first touch also drives the mouse state, as a phone reports it.
class Input {
public:
    static constexpr int kPrimaryButton = 0;
    static constexpr int kSecondaryButton = 1;
    static constexpr int kButtonCount = 3;

    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Wheel steps this frame, y > 0 when the wheel turns away from the player (content moves
    // down, as scrolling up); cleared by BeginFrame.
    static Vec2 mouseScrollDelta();
    static void AddMouseScroll(Vec2 steps);  // frontend side

    enum class Key : std::int32_t { Escape = 0, Back = 1 };
    static constexpr int kKeyCount = 2;
    static bool GetKeyDown(Key key);  // went down this frame
    static void PressKey(Key key);    // frontend side

    // Frontend side. BeginFrame forgets last frame's edges and ended touches.
    static void BeginFrame();
    static void SetMousePosition(Vec2 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void BeginTouch(int fingerId, Vec2 position);
    static void MoveTouch(int fingerId, Vec2 position);
    static void EndTouch(int fingerId);
    static void Reset();

private:
    struct State {
        bool held[kButtonCount] = {};
        bool down[kButtonCount] = {};
        bool up[kButtonCount] = {};
        Vec2 mouse;
        Vec2 scroll;
        bool keyDown[kKeyCount] = {};
        std::vector<Touch> touches;
    };
    static State& state();
};

}  // namespace Platform
