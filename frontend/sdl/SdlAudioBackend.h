#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/Resources.h"

struct Mix_Chunk;

namespace ZoneControl::Frontend::Sdl {

// Plays the game's clips through SDL2_mixer: every voice on a mixer channel of its own, the
// clip's samples loaded (WAV or OGG) on its first play and kept. A clip that cannot be
// loaded plays silently on a voice that ends after the clip's length, so the game behaves
// the same; that is logged once per file.
class SdlAudioBackend : public Platform::AudioBackend {
public:
    static constexpr int kChannels = 32;

    enum class Drivers : std::int32_t {
        // The "dummy" and "disk" drivers play nothing anyone hears: they count as no device.
        SoundDevicesOnly = 0,
        // Any driver SDL starts, "disk" included (tests play through it into /dev/null).
        Any = 1,
    };

    // Opens the audio device. None, with the reason in `reason`, when there is no usable
    // device: then the game keeps the null backend. A sound file past `limits` is not loaded
    // (its voices keep time without sound).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& reason,
                                                 Drivers drivers = Drivers::SoundDevicesOnly,
                                                 Platform::ResourceLimits limits = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    Platform::VoiceId Play(const Platform::AudioClip& clip, float volume, bool loop) override;
    void Stop(Platform::VoiceId voice) override;
    void Pause(Platform::VoiceId voice) override;
    void Resume(Platform::VoiceId voice) override;
    void SetVolume(Platform::VoiceId voice, float volume) override;
    void SetLoop(Platform::VoiceId voice, bool loop) override;
    Platform::VoiceStatus Status(Platform::VoiceId voice) const override;
    float Position(Platform::VoiceId voice) const override;
    void Update(float unscaledDeltaTime) override;

private:
    SdlAudioBackend() = default;

    struct Voice {
        Mix_Chunk* chunk = nullptr;  // null: silent stand-in for a clip that did not load
        int channel = -1;
        float length = 0.0f;  // seconds of one pass through the clip
        bool loop = false;
        bool paused = false;
        double played = 0.0;  // seconds played up to `since`
        double since = 0.0;
    };

    Mix_Chunk* Chunk(const Platform::AudioClip& clip);
    double Now() const;
    double Played(const Voice& voice) const;
    bool Ended(const Voice& voice) const;
    Voice* Find(Platform::VoiceId voice);
    const Voice* Find(Platform::VoiceId voice) const;
    void Forget(Platform::VoiceId voice);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded
    Platform::ResourceLimits limits_;
    std::map<Platform::VoiceId, Voice> voices_;
    std::vector<Platform::VoiceId> channelVoice_ = std::vector<Platform::VoiceId>(kChannels, 0);
    Platform::VoiceId next_ = 1;
    int frequency_ = 0;
    int outputChannels_ = 0;
    unsigned short format_ = 0;
};

}  // namespace ZoneControl::Frontend::Sdl
