#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Image;
struct Sprite;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// A button that swaps its sprite between an on and an off look.
class ButtonToggle : public Platform::Component {
private:
    Platform::Image* image = nullptr;  // taken from the own object on the first frame

public:
    ButtonToggle() = default;
    ButtonToggle(const ButtonToggle& other);

    const Platform::Sprite* on = nullptr;
    const Platform::Sprite* off = nullptr;
    bool active = false;
    Platform::EventHook<> eventOn;
    Platform::EventHook<> eventOff;

    // Shows and reports a state; leaves `active` as it is.
    void SwitchTo(bool active);
    void Switch();

protected:
    void Start() override;
};

}  // namespace Orvel::Core::UIControls
