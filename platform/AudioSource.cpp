/*
 * Plays one main clip plus any number of overlapping one-shots through the current audio backend,
 * remembering them only by voice id. Ids go stale when a sound ends or the backend is replaced, so
 * operations call Refresh before they use them. Changes of volume, mute and loop are passed on to
 * voices already sounding. Disabling or destroying the source stops all its voices.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Platform {

// Copies the settings but not the voices, so the copy's destructor cannot stop sounds that the
// original started.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    Stop();
}

// Const because the queries need it too; it changes only the remembered voices, not the settings.
void AudioSource::Refresh() const {
    if (generation_ != Audio::generation()) {
        generation_ = Audio::generation();
        // The old ids are forgotten without a Stop, since the new backend may have given the same
        // numbers to other sounds.
        voice_ = 0;
        oneShots_.clear();
        return;
    }
    const AudioBackend& backend = Audio::Backend();
    if (voice_ != 0 && backend.Status(voice_) == VoiceStatus::None) {
        voice_ = 0;
    }
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        return backend.Status(shot.voice) == VoiceStatus::None;
    });
}

// A one-shot keeps its own scale, so its loudness can be worked out again after a volume or mute
// change.
void AudioSource::ApplyVolume() {
    Refresh();
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) {
        backend.SetVolume(voice_, EffectiveVolume(1.0f));
    }
    for (const OneShot& shot : oneShots_) {
        backend.SetVolume(shot.voice, EffectiveVolume(shot.scale));
    }
}

// Setting the same clip leaves it playing. A different clip stops the main voice and stays silent
// until Play; one-shots carry on.
void AudioSource::clip(const AudioClip* value) {
    if (value == clip_) {
        return;
    }
    Refresh();
    if (voice_ != 0) {
        Audio::Backend().Stop(voice_);
        voice_ = 0;
    }
    clip_ = value;
}

void AudioSource::volume(float value) {
    // NaN counts as silence rather than reaching the backend.
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    if (clamped == volume_) {
        return;
    }
    volume_ = clamped;
    ApplyVolume();
}

void AudioSource::loop(bool value) {
    if (value == loop_) {
        return;
    }
    loop_ = value;
    Refresh();
    if (voice_ != 0) {
        Audio::Backend().SetLoop(voice_, loop_);
    }
}

void AudioSource::mute(bool value) {
    if (value == mute_) {
        return;
    }
    mute_ = value;
    ApplyVolume();
}

bool AudioSource::Playable(const char* operation) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::Warning(std::string("AudioSource on ") + name() + ": " + operation +
                 " ignored, the source is disabled");
    return false;
}

// Without a clip this returns before the check that warns. A main voice that is playing or paused
// is stopped and the clip starts from the beginning, while one-shots are left alone.
void AudioSource::Play() {
    if (!clip_ || !Playable("Play")) {
        return;
    }
    Refresh();
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) {
        backend.Stop(voice_);
    }
    voice_ = backend.Play(*clip_, EffectiveVolume(1.0f), loop_);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !Playable("PlayOneShot")) {
        return;
    }
    Refresh();
    // Negative and NaN scales become 0; there is no upper limit at this step, so 1.5 is kept as
    // 1.5.
    const float scale = volumeScale >= 0.0f ? volumeScale : 0.0f;
    const VoiceId voice = Audio::Backend().Play(*clip, EffectiveVolume(scale), false);
    oneShots_.push_back({voice, scale});
}

// Forgets the ids as well, so a repeated call, as from OnDisable and then the destructor, finds
// nothing left to stop.
void AudioSource::Stop() {
    Refresh();
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) {
        backend.Stop(voice_);
        voice_ = 0;
    }
    for (const OneShot& shot : oneShots_) {
        backend.Stop(shot.voice);
    }
    oneShots_.clear();
}

// Paused voices report Paused rather than None, so Refresh keeps them for UnPause.
void AudioSource::Pause() {
    Refresh();
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) {
        backend.Pause(voice_);
    }
    for (const OneShot& shot : oneShots_) {
        backend.Pause(shot.voice);
    }
}

void AudioSource::UnPause() {
    Refresh();
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) {
        backend.Resume(voice_);
    }
    for (const OneShot& shot : oneShots_) {
        backend.Resume(shot.voice);
    }
}

// One-shots count as well, but a source whose voices are all paused is not playing.
bool AudioSource::isPlaying() const {
    Refresh();
    const AudioBackend& backend = Audio::Backend();
    if (voice_ != 0 && backend.IsPlaying(voice_)) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return backend.IsPlaying(shot.voice); });
}

// Follows the main voice only, so it is 0 while just one-shots sound.
float AudioSource::time() const {
    Refresh();
    return voice_ != 0 ? Audio::Backend().Position(voice_) : 0.0f;
}

// Runs at every enabling, so a source that is disabled and enabled again starts its clip from the
// beginning.
void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Platform
