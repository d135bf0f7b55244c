#include "scenes/MusicSwitch.h"

#include "core/sound/SoundController.h"
#include "platform/AudioSource.h"
#include "platform/CloneMap.h"

namespace ZoneControl::Scenes {

using Orvel::Core::SoundSystem::SoundController;

void MusicSwitch::Menu() {
    Switch(kMenuMusic, kMatchMusic);
}

void MusicSwitch::Match() {
    Switch(kMatchMusic, kMenuMusic);
}

void MusicSwitch::Quiet() {
    Switch(nullptr, kMenuMusic);
    Switch(nullptr, kMatchMusic);
}

void MusicSwitch::Switch(const char* on, const char* off) {
    if (!sounds) {
        return;
    }
    if (SoundController::Sound* other = sounds->Item(off)) {
        other->Stop();
    }
    if (!on) {
        return;
    }
    SoundController::Sound* piece = sounds->Item(on);
    if (!piece || !piece->audioClip) {
        return;  // a build without the music files plays without it
    }
    Platform::AudioSource* source = piece->audioSource.get();
    if (source && source->isPlaying()) {
        return;
    }
    if (source && !source->clip()) {
        // Asked for before the sound controller woke and gave its sources their clips.
        piece->Init();
    }
    piece->Play();
}

void MusicSwitch::OnCloned(const Platform::CloneMap& map) {
    sounds = map.Remap(sounds);
}

}  // namespace ZoneControl::Scenes
