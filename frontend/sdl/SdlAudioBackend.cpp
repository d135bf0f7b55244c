/*
 * Carries out play, pause, loop and volume requests on SDL_mixer channels, and keeps a table of
 * voices with a clock of its own beside the mixer's. Open starts the audio subsystem, then the
 * device, and undoes the first when a later step fails; the destructor takes them down in reverse.
 * Play records a voice and, when the clip's samples loaded, ties it to a channel through
 * channelVoice_. The calls that take a voice id look it up through Find, which treats an ended
 * voice as gone. Update has to be called regularly, since it restarts loops whose pass ran out and
 * removes ended voices.
 */
#include "frontend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

// Clamps before scaling to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& reason, Drivers drivers,
                                                       Platform::ResourceLimits limits) {
    const bool any = drivers == Drivers::Any;
    // Asked before SDL's audio starts, so this way out has nothing to shut down.
    if (const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        !any && driver && std::strcmp(driver, "dummy") == 0) {
        reason = "SDL_AUDIODRIVER is dummy";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The environment may name no driver at all, so the one SDL really started is checked too.
    // From here on a failure must give the subsystem back.
    if (!driver ||
        (!any && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))) {
        reason = std::string("no audio device (driver ") + (driver ? driver : "none") + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // As many mixer channels as channelVoice_ has slots, so a channel number indexes it directly.
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->limits_ = limits;
    // The device may run at another rate or channel count than was asked for; Play needs the real
    // values to turn bytes into seconds.
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->outputChannels_);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the samples it reads are freed, and the samples go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Seconds on a counter with an arbitrary zero: only the difference of two readings means anything.
double SdlAudioBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The clip's own file wins over its path under the resource root. A failed load is kept as null,
// so it is not tried again; a clip that names neither gives null without an entry.
Mix_Chunk* SdlAudioBackend::Chunk(const Platform::AudioClip& clip) {
    const std::filesystem::path file =
        !clip.file.empty() ? clip.file
                           : (clip.path.empty() ? std::filesystem::path()
                                                : Platform::Resources::Root() / clip.path);
    const std::string key = file.string();
    if (key.empty()) {
        return nullptr;
    }
    if (auto found = chunks_.find(key); found != chunks_.end()) {
        return found->second;
    }
    // The mixer decodes a whole sound into memory, so a file past the bound is never opened.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // For a missing file there is no size to compare, so `over` stays empty and the load below
    // supplies the reason to log.
    if (const std::string over = ec ? "" : limits_.SoundOver(bytes); !over.empty()) {
        Platform::Log::Warning("Cannot load the sound " + key + ": " + over);
        chunks_.emplace(key, nullptr);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) {
        Platform::Log::Warning("Cannot load the sound " + key + ": " + Mix_GetError());
    }
    chunks_.emplace(key, chunk);
    return chunk;
}

// With `played` at 2.0 and `since` at 10.0, a running voice has played 3.5 seconds at clock 11.5;
// a paused one stays at 2.0. Passes of a loop add up here, and callers wrap the total.
double SdlAudioBackend::Played(const Voice& voice) const {
    return voice.paused ? voice.played : voice.played + (Now() - voice.since);
}

// Voices with samples end when the mixer says so, silent ones by the clock. Mix_Playing counts a
// paused channel as playing and a paused clock stands still, so a pause ends neither kind.
bool SdlAudioBackend::Ended(const Voice& voice) const {
    if (voice.chunk) {
        // The mixer knows when a channel has run out; a looping voice whose pass ran out is
        // started again by Update.
        return voice.channel < 0 || (!voice.loop && Mix_Playing(voice.channel) == 0);
    }
    return !voice.loop && Played(voice) >= voice.length;
}

// Removes a voice it finds ended, so a caller gets a live voice or null.
SdlAudioBackend::Voice* SdlAudioBackend::Find(Platform::VoiceId id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) {
        return nullptr;
    }
    if (Ended(found->second)) {
        Forget(id);
        return nullptr;
    }
    return &found->second;
}

// A const lookup cannot remove anything: an ended voice reads as null and stays in the table until
// Update or the other Find drops it.
const SdlAudioBackend::Voice* SdlAudioBackend::Find(Platform::VoiceId id) const {
    auto found = voices_.find(id);
    if (found == voices_.end() || Ended(found->second)) {
        return nullptr;
    }
    return &found->second;
}

// The channel's slot is cleared only while it still names this voice, so forgetting one voice
// never unhooks another.
void SdlAudioBackend::Forget(Platform::VoiceId id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) {
        return;
    }
    const int channel = found->second.channel;
    if (channel >= 0 && channel < kChannels && channelVoice_[channel] == id) {
        channelVoice_[channel] = 0;
    }
    voices_.erase(found);
}

// Returns 0 for no voice; ids count up from 1. A clip without samples still gets a voice, timed by
// clip.length, and takes no channel.
Platform::VoiceId SdlAudioBackend::Play(const Platform::AudioClip& clip, float volume, bool loop) {
    Voice voice;
    voice.chunk = Chunk(clip);
    voice.loop = loop;
    voice.since = Now();
    voice.length = clip.length;
    if (voice.chunk) {
        const int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * std::max(outputChannels_, 1);
        // Samples are held in the device's format, so their size gives the length: 16-bit stereo
        // takes 4 bytes a frame, and 352800 bytes at 44100 Hz last 2 seconds.
        if (frequency_ > 0 && bytesPerFrame > 0) {
            voice.length = static_cast<float>(voice.chunk->alen) /
                           static_cast<float>(bytesPerFrame * frequency_);
        }
        voice.channel = Mix_PlayChannel(-1, voice.chunk, loop ? -1 : 0);
        if (voice.channel < 0) {
            return 0;  // every channel is busy: the sound is dropped
        }
        // A channel keeps the volume of its last voice, so it is set anew for each one.
        Mix_Volume(voice.channel, MixerVolume(volume));
    }
    const Platform::VoiceId id = next_++;
    if (voice.channel >= 0 && voice.channel < kChannels) {
        // The channel's previous voice has ended, or the mixer would not have reused it.
        if (Platform::VoiceId previous = channelVoice_[voice.channel]) {
            voices_.erase(previous);
        }
        channelVoice_[voice.channel] = id;
    }
    voices_.emplace(id, voice);
    return id;
}

// The channel is halted first, as Forget drops only the record. An ended voice comes back null, so
// its former channel is left alone.
void SdlAudioBackend::Stop(Platform::VoiceId id) {
    if (Voice* voice = Find(id)) {
        if (voice->chunk) {
            Mix_HaltChannel(voice->channel);
        }
        Forget(id);
    }
}

void SdlAudioBackend::Pause(Platform::VoiceId id) {
    if (Voice* voice = Find(id); voice && !voice->paused) {
        // The running time is folded in before `paused` is set, because Played stops reading the
        // clock once it is.
        voice->played = Played(*voice);
        voice->since = Now();
        voice->paused = true;
        if (voice->chunk) {
            Mix_Pause(voice->channel);
        }
    }
}

void SdlAudioBackend::Resume(Platform::VoiceId id) {
    if (Voice* voice = Find(id); voice && voice->paused) {
        // Counting starts again from now, which leaves the time spent paused out of Played.
        voice->since = Now();
        voice->paused = false;
        if (voice->chunk) {
            Mix_Resume(voice->channel);
        }
    }
}

void SdlAudioBackend::SetVolume(Platform::VoiceId id, float volume) {
    if (Voice* voice = Find(id); voice && voice->chunk) {
        Mix_Volume(voice->channel, MixerVolume(volume));
    }
}

void SdlAudioBackend::SetLoop(Platform::VoiceId id, bool loop) {
    Voice* voice = Find(id);
    if (!voice || voice->loop == loop) {
        return;
    }
    voice->loop = loop;
    // A silent voice has no channel to expire; Ended and Position read its flag directly.
    if (!voice->chunk || voice->length <= 0.0f) {
        return;
    }
    // The mixer cannot change a playing channel's loop count: a voice that stops looping is
    // told to end with its present pass; one that starts looping is restarted by Update
    // when its pass ends.
    if (!loop) {
        // A 4-second voice after 9.5 seconds is 1.5 into its pass, so it expires in 2500 ms. The
        // minimum of 1 keeps an expiry set even at the very end of a pass.
        const double position = std::fmod(Played(*voice), static_cast<double>(voice->length));
        const int remaining = static_cast<int>(std::ceil((voice->length - position) * 1000.0));
        Mix_ExpireChannel(voice->channel, std::max(remaining, 1));
    } else {
        // Takes back an expiry left by an earlier switch to not looping, which would cut the new
        // loop short.
        Mix_ExpireChannel(voice->channel, -1);
    }
}

Platform::VoiceStatus SdlAudioBackend::Status(Platform::VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice) {
        return Platform::VoiceStatus::None;
    }
    return voice->paused ? Platform::VoiceStatus::Paused : Platform::VoiceStatus::Playing;
}

// Seconds into the present pass: after 7 seconds a 3-second voice is at 1 when looping and held at
// 3 when not. Without a known length the plain running time is returned.
float SdlAudioBackend::Position(Platform::VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice) {
        return 0.0f;
    }
    const double played = Played(*voice);
    if (voice->length > 0.0f) {
        return static_cast<float>(voice->loop ? std::fmod(played, voice->length)
                                              : std::min(played, double{voice->length}));
    }
    return static_cast<float>(played);
}

void SdlAudioBackend::Update(float /*unscaledDeltaTime*/) {
    // Forget erases from voices_, so the ids are gathered during the walk and dropped after it.
    std::vector<Platform::VoiceId> ended;
    for (auto& [id, voice] : voices_) {
        if (!voice.chunk) {
            continue;
        }
        if (voice.loop && !voice.paused && Mix_Playing(voice.channel) == 0) {
            // A voice asked to loop after it was started runs out once; start its next pass.
            if (Mix_PlayChannel(voice.channel, voice.chunk, -1) < 0) {
                ended.push_back(id);
            }
        } else if (Ended(voice)) {
            ended.push_back(id);
        }
    }
    for (Platform::VoiceId id : ended) {
        Forget(id);
    }
    // Silent voices hold no channel slot, so they can be erased in place without Forget.
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = (!it->second.chunk && Ended(it->second)) ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace ZoneControl::Frontend::Sdl
