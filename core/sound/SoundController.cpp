/*
 * Keeps a list of keyed sound records and sets their loudness from the record's volume and a
 * master volume held in PlayerData. Play and Stop resolve the controller through Lookup and the
 * record through Find; Play then chooses between the record's own source and the shared one.
 * Writing a master volume only stores it, so a source keeps its loudness until its next play or
 * ReValueAllSounds. Order matters for looping sources: they play the clip that Awake hands them
 * through Init.
 */
#include "core/sound/SoundController.h"

#include <cmath>
#include <sstream>
#include <string>

#include "core/PlayerData.h"
#include "platform/AudioSource.h"
#include "platform/CloneMap.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace Orvel::Core::SoundSystem {
namespace {

// A damaged store must not make sources louder than full or give them NaN.
float Sanitized(float value) {
    // NaN fails both comparisons below and would pass through unclamped, so it is caught first. Of
    // ordinary values, 1.4 becomes 1 and -0.2 becomes 0.
    if (std::isnan(value)) {
        return SoundController::kDefaultVolume;
    }
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float ReadVolume(std::string_view key) {
    return Sanitized(PlayerData::GetFloat(key, SoundController::kDefaultVolume));
}

// Kept apart from ReadVolume, which runs at every play and corrects silently; Awake calls this
// once for each key.
void WarnIfDamaged(std::string_view key) {
    const float stored = PlayerData::GetFloat(key, SoundController::kDefaultVolume);
    // NaN compares unequal to everything, so a stored NaN is reported here too.
    if (stored != Sanitized(stored)) {
        std::ostringstream line;
        line << "SoundController: stored " << key << " " << stored << " is out of range, using "
             << Sanitized(stored);
        Platform::Log::Warning(line.str());
    }
}

}  // namespace

float SoundController::Sound::GetVolume() const {
    switch (type) {
        case Type::music:
            // A record at 0.8 under a stored master volume of 0.5 gives 0.4.
            return volume * musicVolume();
        case Type::sound:
            return volume * soundVolume();
    }
    return 0.0f;
}

void SoundController::Sound::UpdateVolume() {
    if (Platform::AudioSource* source = audioSource.get()) {
        source->volume(GetVolume());
    }
}

void SoundController::Sound::Init() {
    Platform::AudioSource* source = audioSource.get();
    // A record without a clip leaves its source as it was, volume included.
    if (!audioClip || !source) {
        return;
    }
    source->clip(audioClip);
    UpdateVolume();
    if (source->playOnAwake()) {
        Play();
    }
}

void SoundController::Sound::Play(Platform::AudioSource* otherSource) {
    if (!audioClip) {
        return;
    }
    if (otherSource) {
        // The shared source has one volume, overwritten by whichever record played on it last.
        otherSource->volume(GetVolume());
        otherSource->PlayOneShot(audioClip);
        return;
    }
    Platform::AudioSource* source = audioSource.get();
    if (!source) {
        return;
    }
    source->volume(GetVolume());
    // A looping source plays the clip it already holds, so a later change of `audioClip` is not
    // heard on it until Init runs again; the one-shot branch takes the record's clip each time.
    if (source->loop()) {
        source->Play();
    } else {
        source->PlayOneShot(audioClip);
    }
}

void SoundController::Sound::Stop() {
    if (Platform::AudioSource* source = audioSource.get()) {
        source->Stop();
    }
}

void SoundController::Sound::Pause() {
    if (Platform::AudioSource* source = audioSource.get()) {
        source->Pause();
    }
}

void SoundController::Sound::UnPause() {
    if (Platform::AudioSource* source = audioSource.get()) {
        source->UnPause();
    }
}

SoundController* SoundController::instance() {
    return Platform::Instance<SoundController>::Get();
}

void SoundController::instance(SoundController* value) {
    Platform::Instance<SoundController>::Set(value);
}

float SoundController::musicVolume() {
    return ReadVolume(PlayerData::Keys::MusicVolume);
}

void SoundController::musicVolume(float value) {
    PlayerData::SetFloat(PlayerData::Keys::MusicVolume, Sanitized(value));
}

float SoundController::soundVolume() {
    return ReadVolume(PlayerData::Keys::SoundVolume);
}

void SoundController::soundVolume(float value) {
    PlayerData::SetFloat(PlayerData::Keys::SoundVolume, Sanitized(value));
}

// The result points into `sounds` and dangles once that vector reallocates, so it must not be kept
// across a change to the list.
SoundController::Sound* SoundController::Item(std::string_view name) {
    for (Sound& sound : sounds) {
        if (sound.key == name) {
            return &sound;
        }
    }
    return nullptr;
}

SoundController& SoundController::Lookup() {
    SoundController* controller = instance();
    return controller ? *controller : *this;
}

SoundController::Sound* SoundController::Find(SoundController& controller, std::string_view key) {
    Sound* sound = controller.Item(key);
    if (!sound) {
        Platform::Log::Error("SoundController Play Key '" + std::string(key) + "' not found!");
    }
    return sound;
}

void SoundController::Play(std::string_view key) {
    // From here on `controller` stands in for this object, so that the record and the shared
    // source come from the same controller.
    SoundController& controller = Lookup();
    Sound* sound = Find(controller, key);
    if (!sound) {
        return;
    }
    // With neither an own source nor a shared one, the request ends without a sound or a log line.
    if (sound->audioSource) {
        sound->Play();
    } else if (Platform::AudioSource* common = controller.commonSource.get()) {
        sound->Play(common);
    }
}

void SoundController::Stop(std::string_view key) {
    if (Sound* sound = Find(Lookup(), key)) {
        sound->Stop();
    }
}

// Works on this object's own list without Lookup, unlike Play and Stop.
void SoundController::StopAll() {
    for (Sound& sound : sounds) {
        sound.Stop();
    }
    if (Platform::AudioSource* common = commonSource.get()) {
        common->Stop();
    }
}

void SoundController::PauseAll() {
    for (Sound& sound : sounds) {
        sound.Pause();
    }
    if (Platform::AudioSource* common = commonSource.get()) {
        common->Stop();
    }
}

void SoundController::UnPauseAll() {
    for (Sound& sound : sounds) {
        sound.UnPause();
    }
    if (Platform::AudioSource* common = commonSource.get()) {
        common->Stop();
    }
}

// The shared source is not touched here; it gets its volume when a record next plays on it.
void SoundController::ReValueAllSounds() {
    for (Sound& sound : sounds) {
        sound.UpdateVolume();
    }
}

void SoundController::Awake() {
    WarnIfDamaged(PlayerData::Keys::MusicVolume);
    WarnIfDamaged(PlayerData::Keys::SoundVolume);
    // The volume setters do not refresh these copies, and GetVolume reads the store instead of
    // them.
    currentMusicValue = musicVolume();
    currentSoundValue = soundVolume();
    old_currentMusicValue = currentMusicValue;
    old_currentSoundValue = currentSoundValue;
    for (Sound& sound : sounds) {
        sound.Init();
    }
}

void SoundController::OnCloned(const Platform::CloneMap& map) {
    // Sources are referenced on two levels, by the controller and inside each record, and both
    // need remapping.
    commonSource = map.Remap(commonSource.get());
    for (Sound& sound : sounds) {
        sound.audioSource = map.Remap(sound.audioSource.get());
    }
}

}  // namespace Orvel::Core::SoundSystem
