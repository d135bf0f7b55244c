#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/AudioBackend.h"

namespace Platform {

// Plays nothing, but keeps every voice's state so the game behaves as with sound: a
// non-looping voice ends after its clip's length of real time (the platform's unscaled
// clock), paused voices keep their place. It records every call for tests.
// NOTE: when the platform clock is reset, the time since the backend last looked at it is
// lost to its voices; the voices themselves carry on.
class NullAudioBackend : public AudioBackend {
public:
    enum class CallKind : std::int32_t {
        Play = 0,
        Stop = 1,
        Pause = 2,
        Resume = 3,
        SetVolume = 4,
        SetLoop = 5
    };
    struct Call {
        CallKind kind = CallKind::Play;
        VoiceId voice = 0;
        const AudioClip* clip = nullptr;  // Play only
        float volume = 0.0f;              // Play and SetVolume
        bool loop = false;                // Play and SetLoop

        bool operator==(const Call&) const = default;
    };
    struct VoiceInfo {
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
        float position = 0.0f;
    };

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    VoiceStatus Status(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Update(float unscaledDeltaTime) override;

    // The voice's state while it has not ended.
    std::optional<VoiceInfo> Voice(VoiceId voice) const;
    // Voices that have not ended, oldest first.
    std::vector<VoiceId> ActiveVoices() const;

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    struct State {
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
        double played = 0.0;  // seconds played up to `since`
        double since = 0.0;   // clock reading when `played` was taken
    };

    // Reads the platform clock, which only ever moves on for this backend.
    double Now() const;
    double Played(const State& state) const;
    bool Ended(const State& state) const;
    void Prune() const;
    State* Find(VoiceId voice);

    mutable std::map<VoiceId, State> voices_;
    mutable double clock_ = 0.0;
    mutable double lastReading_ = 0.0;
    VoiceId next_ = 1;
    std::vector<Call> calls_;
};

}  // namespace Platform
