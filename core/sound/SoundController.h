#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/WeakRef.h"

namespace Platform {
class AudioSource;
class CloneMap;
struct AudioClip;
}  // namespace Platform

namespace Orvel::Core::SoundSystem {

// Plays the scene's sounds and music by key. Records with a source of their own play on it;
// the others play as one-shots on the shared `commonSource`. Every record is scaled by one of
// the two stored master volumes, read at each play.
class SoundController : public Platform::Component {
public:
    class Sound {
    public:
        enum class Type : std::int32_t { sound = 0, music = 1 };

        std::string key;
        Type type = Type::sound;
        float volume = 1.0f;
        const Platform::AudioClip* audioClip = nullptr;
        // Optional; a destroyed source counts as none.
        Platform::WeakRef<Platform::AudioSource> audioSource;

        // `volume` times the stored master volume of the record's type; 0 for an unknown type.
        float GetVolume() const;
        void UpdateVolume();
        // Gives the own source the clip and the volume, and starts it if it plays on awake.
        void Init();
        // On `otherSource` as a one-shot when given; else on the own source: looping sources
        // restart their clip, the others play the clip as a one-shot.
        void Play(Platform::AudioSource* otherSource = nullptr);
        void Stop();
        void Pause();
        void UnPause();
    };

    // The cached controller, or the first one in the scene.
    static SoundController* instance();
    static void instance(SoundController* value);

    // The stored master volumes. Reads give a value in 0..1 (a stored value out of range is
    // clamped, a stored NaN reads as the default); writes store the value clamped the same
    // way, save at once and reach no source until ReValueAllSounds.
    static float musicVolume();
    static void musicVolume(float value);
    static float soundVolume();
    static void soundVolume(float value);

    static constexpr float kDefaultVolume = 0.5f;

    Platform::WeakRef<Platform::AudioSource> commonSource;
    std::vector<Sound> sounds;
    float currentMusicValue = kDefaultVolume;
    float currentSoundValue = kDefaultVolume;

    // The first record with exactly this key; null when there is none.
    Sound* operator[](std::string_view name) { return Item(name); }
    Sound* Item(std::string_view name);

    // Both look the key up in the instance's list and log an error when it is missing.
    void Play(std::string_view key);
    void Stop(std::string_view key);

    void StopAll();
    // Own sources pause; one-shots on the shared source are cut.
    void PauseAll();
    void UnPauseAll();
    void ReValueAllSounds();

protected:
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // The controller whose list is searched: the instance, or this one when there is none.
    SoundController& Lookup();
    // The record to play or stop in `controller`, or null after logging that it is missing.
    static Sound* Find(SoundController& controller, std::string_view key);

    float old_currentMusicValue = kDefaultVolume;
    float old_currentSoundValue = kDefaultVolume;
};

}  // namespace Orvel::Core::SoundSystem
