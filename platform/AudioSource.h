#pragma once

#include <cstdint>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/Component.h"

namespace Platform {

struct AudioClip;

// Plays audio clips from a scene object through the current audio backend. Its own clip
// plays on one voice (Play restarts it); one-shots play on voices of their own beside it, at
// the source's volume times their scale. Stop, Pause and UnPause act on all of them, and
// disabling or destroying the source stops them.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy has the settings but plays nothing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // Another clip stops the voice of the current one; one-shots play on.
    void clip(const AudioClip* value);

    float volume() const { return volume_; }
    // Clamped to 0..1; reaches the voices that are playing.
    void volume(float value);

    bool loop() const { return loop_; }
    void loop(bool value);

    bool mute() const { return mute_; }
    // A muted source keeps playing silently.
    void mute(bool value);

    // Start the clip whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }

    // Plays the clip from its start; nothing without a clip. A disabled source plays nothing
    // (with a warning), since nothing would stop it.
    void Play();
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }

    // True while any of its voices plays (paused voices do not count).
    bool isPlaying() const;
    // Seconds into the clip's voice; 0 when it is not playing.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1.0f;
    };

    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    // Forgets voices of a replaced backend and ended one-shots.
    void Refresh() const;
    void ApplyVolume();
    bool Playable(const char* operation) const;

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    // Run-time state, never copied.
    mutable VoiceId voice_ = 0;
    mutable std::vector<OneShot> oneShots_;
    mutable std::uint64_t generation_ = 0;
};

}  // namespace Platform
