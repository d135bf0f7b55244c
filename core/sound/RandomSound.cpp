/*
 * Resolves a requested number to a clip in two steps, GetID choosing the index and ClipAt checking
 * it, and plays the clip on an idle source.
 */
#include "core/sound/RandomSound.h"

#include "platform/AudioSource.h"
#include "platform/CloneMap.h"
#include "platform/Random.h"

namespace Orvel::Core::SoundSystem {

int RandomSound::GetID(int id) const {
    return id == -1 ? Platform::Random::Range(0, static_cast<int>(sounds.size())) : id;
}

const Platform::AudioClip* RandomSound::ClipAt(int index) const {
    // Also covers a random pick from an empty list, whatever index that yields.
    if (index < 0 || static_cast<std::size_t>(index) >= sounds.size()) {
        return nullptr;
    }
    return sounds[static_cast<std::size_t>(index)];
}

void RandomSound::Play(int id) {
    // With three clips, 2 gives the last one, while 3 or -2 gives null and plays nothing.
    const Platform::AudioClip* clip = ClipAt(GetID(id));
    Platform::AudioSource* target = source.get();
    if (!target || target->isPlaying() || !clip) {
        return;
    }
    target->clip(clip);
    target->Play();
}

const Platform::AudioClip* RandomSound::GetAudio(int id) const {
    return ClipAt(GetID(id));
}

void RandomSound::Awake() {
    if (!source) {
        source = GetComponent<Platform::AudioSource>();
    }
}

void RandomSound::OnCloned(const Platform::CloneMap& map) {
    source = map.Remap(source.get());
}

}  // namespace Orvel::Core::SoundSystem
