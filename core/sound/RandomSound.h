#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/WeakRef.h"

namespace Platform {
class AudioSource;
class CloneMap;
struct AudioClip;
}  // namespace Platform

namespace Orvel::Core::SoundSystem {

// Plays one of its clips, by index or picked at random, on its source unless that source is
// already playing.
class RandomSound : public Platform::Component {
public:
    std::vector<const Platform::AudioClip*> sounds;
    // The audio source on its own object when none is set.
    Platform::WeakRef<Platform::AudioSource> source;

    // `id` itself, or a random index into `sounds` for -1.
    int GetID(int id) const;
    // -1 picks at random. A request while the source plays, an index outside the list or a
    // missing clip plays nothing.
    void Play(int id);
    // The clip at GetID(id); null outside the list.
    const Platform::AudioClip* GetAudio(int id) const;

protected:
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    const Platform::AudioClip* ClipAt(int index) const;
};

}  // namespace Orvel::Core::SoundSystem
