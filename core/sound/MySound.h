#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/WeakRef.h"

namespace Platform {
class Button;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::SoundSystem {

// Plays the keyed sound `key` through the scene's SoundController, on request or, with
// `isButton`, whenever its button is pressed.
class MySound : public Platform::Component {
public:
    MySound() = default;
    // A copy has not subscribed to any button yet.
    MySound(const MySound& other);

    bool isButton = false;
    // The button on its own object when none is set.
    Platform::WeakRef<Platform::Button> button;
    std::string key;

    void Play();

protected:
    // Subscribes to the button once, however often it is enabled.
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    bool added = false;
};

}  // namespace Orvel::Core::SoundSystem
