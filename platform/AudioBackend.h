#pragma once

#include <cstdint>

namespace Platform {

struct AudioClip;

// Identifies one playing (or paused) sound of a backend; 0 is no voice.
using VoiceId = std::uint64_t;

enum class VoiceStatus : std::int32_t { None = 0, Playing = 1, Paused = 2 };

// Plays clips. A voice is one clip playing from its start; a non-looping voice ends by itself
// and its id then reports None. Operations on an ended or unknown voice do nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The clip must outlive the voice (resource clips live as long as the program).
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    virtual VoiceStatus Status(VoiceId voice) const = 0;
    bool IsPlaying(VoiceId voice) const { return Status(voice) == VoiceStatus::Playing; }
    // Seconds into the clip; 0 for no voice.
    virtual float Position(VoiceId voice) const = 0;

    // Called once per frame with the real frame time.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace Platform
