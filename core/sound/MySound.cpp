/*
 * Plays a keyed sound through the SoundController found at the moment of the call, and can tie
 * that call to the press of a button.
 */
#include "core/sound/MySound.h"

#include "core/sound/SoundController.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"

namespace Orvel::Core::SoundSystem {

// `added` keeps its default of false, so the copy subscribes for itself when enabled; carried over
// as true, it would make OnEnable return early.
MySound::MySound(const MySound& other)
    : Component(other), isButton(other.isButton), button(other.button), key(other.key) {}

void MySound::Play() {
    SoundController* controller = SoundController::instance();
    if (!controller) {
        Platform::Log::Warning("MySound: no SoundController to play '" + key + "'");
        return;
    }
    controller->Play(key);
}

void MySound::OnEnable() {
    if (!isButton) {
        return;
    }
    if (!button) {
        button = GetComponent<Platform::Button>();
    }
    Platform::Button* target = button.get();
    // Without a button `added` stays false, so the next enabling searches again.
    if (!target || added) {
        return;
    }
    // The button may outlive this component; a press after that plays nothing.
    target->onClick.AddListener([self = Platform::WeakRef<MySound>(this)] {
        if (MySound* sound = self.get()) {
            sound->Play();
        }
    });
    added = true;
}

void MySound::OnCloned(const Platform::CloneMap& map) {
    button = map.Remap(button.get());
}

}  // namespace Orvel::Core::SoundSystem
