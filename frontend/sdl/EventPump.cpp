#include "frontend/sdl/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Input.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

constexpr std::int64_t kFreeSlot = -1;
// The finger the left mouse button stands for while it is held (SDL's finger ids are >= 0).
constexpr std::int64_t kMouseFinger = -2;

// Touches on the screen itself. A trackpad's touches (macOS sends them) lie on the pad, not
// the window, and touches made from the mouse would count the mouse twice. Events made by
// hand (scripts, tests) have no known device and count as on the screen.
bool OnScreen(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return false;
    }
    // NOTE: SDL_GetTouchDeviceType crashes for a device SDL does not know, so only known
    // devices are asked.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == finger.touchId) {
            const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(finger.touchId);
            return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE &&
                   type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
        }
    }
    return true;
}

float ClampTo(float value, int size) {
    return std::clamp(value, 0.0f, static_cast<float>(std::max(size - 1, 0)));
}

}  // namespace

bool EventPump::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++eventsRead_;
        Handle(event);
    }
    return !quit_;
}

void EventPump::Wait(double seconds) {
    // Rounded up: waking a moment early would only mean waiting again.
    const int milliseconds = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) {
        ++eventsRead_;
        Handle(event);
    }
}

Platform::Vec2 EventPump::WindowToScreen(float x, float y) const {
    const float scaleX = static_cast<float>(viewport_.pixelWidth) /
                         static_cast<float>(std::max(viewport_.windowWidth, 1));
    const float scaleY = static_cast<float>(viewport_.pixelHeight) /
                         static_cast<float>(std::max(viewport_.windowHeight, 1));
    // Pixel rows count down from the top; the platform counts up from the bottom row 0.
    const float pixelX = ClampTo(x * scaleX, viewport_.pixelWidth);
    const float pixelY = ClampTo(y * scaleY, viewport_.pixelHeight);
    return {pixelX, static_cast<float>(viewport_.pixelHeight - 1) - pixelY};
}

Platform::Vec2 EventPump::NormalizedToScreen(float x, float y) const {
    const float pixelX =
        ClampTo(x * static_cast<float>(viewport_.pixelWidth), viewport_.pixelWidth);
    const float pixelY =
        ClampTo(y * static_cast<float>(viewport_.pixelHeight), viewport_.pixelHeight);
    return {pixelX, static_cast<float>(viewport_.pixelHeight - 1) - pixelY};
}

int EventPump::PlatformButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return Platform::Input::kPrimaryButton;
        case SDL_BUTTON_RIGHT:
            return Platform::Input::kSecondaryButton;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

int EventPump::FingerSlot(std::int64_t sdlFinger, bool create) {
    auto found = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (found != fingers_.end()) {
        return static_cast<int>(found - fingers_.begin());
    }
    if (!create) {
        return -1;
    }
    auto free = std::find(fingers_.begin(), fingers_.end(), kFreeSlot);
    if (free != fingers_.end()) {
        *free = sdlFinger;
        return static_cast<int>(free - fingers_.begin());
    }
    fingers_.push_back(sdlFinger);
    return static_cast<int>(fingers_.size() - 1);
}

void EventPump::ReleaseAll() {
    for (int button = 0; button < Platform::Input::kButtonCount; ++button) {
        Platform::Input::ReleaseMouseButton(button);
    }
    for (std::size_t slot = 0; slot < fingers_.size(); ++slot) {
        if (fingers_[slot] != kFreeSlot) {
            Platform::Input::EndTouch(static_cast<int>(slot));
            fingers_[slot] = kFreeSlot;
        }
    }
}

void EventPump::WindowChanged(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window with the focus is in sight, whatever a window manager left unsaid.
            minimized_ = false;
            hidden_ = false;
            break;
        default:
            return;
    }
    NoteAway();
}

void EventPump::NoteAway() {
    const bool away = minimized_ || hidden_ || background_;
    if (away != away_) {
        away_ = away;
        awayChanges_.push_back(away);
    }
}

void EventPump::Handle(const SDL_Event& event) {
    using Platform::Input;
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderReset_ = true;
            break;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
            background_ = event.type == SDL_APP_DIDENTERBACKGROUND;
            NoteAway();
            break;
        case SDL_WINDOWEVENT:
            WindowChanged(event.window.event);
            // A button released while another window has the focus never reaches us; let go
            // of everything rather than leave a drag stuck.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseAll();
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                exposed_ = true;
            }
            break;
        // Touch screens also send mouse events made from the touches; the touches themselves
        // already drive the platform's mouse state, so those copies are skipped.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const Platform::Vec2 position = WindowToScreen(static_cast<float>(event.motion.x),
                                                               static_cast<float>(event.motion.y));
                Input::SetMousePosition(position);
                if (const int slot = FingerSlot(kMouseFinger, false); slot >= 0) {
                    Input::MoveTouch(slot, position);
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            Input::SetMousePosition(WindowToScreen(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y)));
            const int button = PlatformButton(event.button.button);
            if (button < 0) {
                break;
            }
            // NOTE: the held left button is also a touch, as a finger is on a phone, so the
            // board's "is a touch over the interface" test sees a click on a panel over it.
            const Platform::Vec2 position = Input::mousePosition();
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                if (button == Input::kPrimaryButton && FingerSlot(kMouseFinger, false) < 0) {
                    Input::BeginTouch(FingerSlot(kMouseFinger, true), position);
                }
                if (!Input::GetMouseButton(button)) {
                    Input::PressMouseButton(button);
                }
            } else {
                if (const int slot = FingerSlot(kMouseFinger, false);
                    button == Input::kPrimaryButton && slot >= 0) {
                    Input::MoveTouch(slot, position);
                    Input::EndTouch(slot);
                    fingers_[static_cast<std::size_t>(slot)] = kFreeSlot;
                }
                Input::ReleaseMouseButton(button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // A flipped wheel ("natural" scrolling) reports the opposite sign; the platform
            // wants the physical direction so every wheel scrolls the same way.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::AddMouseScroll({sign * static_cast<float>(event.wheel.x),
                                   sign * static_cast<float>(event.wheel.y)});
            break;
        }
        case SDL_KEYDOWN:
            // Held keys repeat; only the first press counts, as a button tap does.
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                Input::PressKey(Input::Key::Escape);
            } else if (event.key.keysym.sym == SDLK_AC_BACK) {
                Input::PressKey(Input::Key::Back);
            }
            break;
        case SDL_FINGERDOWN: {
            if (!OnScreen(event.tfinger)) {
                break;
            }
            const int slot = FingerSlot(event.tfinger.fingerId, true);
            Input::BeginTouch(slot, NormalizedToScreen(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot >= 0) {
                Input::MoveTouch(slot, NormalizedToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            const int slot = FingerSlot(event.tfinger.fingerId, false);
            if (slot >= 0) {
                Input::MoveTouch(slot, NormalizedToScreen(event.tfinger.x, event.tfinger.y));
                Input::EndTouch(slot);
                fingers_[static_cast<std::size_t>(slot)] = kFreeSlot;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace ZoneControl::Frontend::Sdl
