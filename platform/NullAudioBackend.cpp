/*
 * Simulates playback by bookkeeping: each voice stores the seconds played so far and the clock
 * reading they were taken at, and its progress is worked out from these on demand. Ended voices
 * are erased when something looks at them, even through const methods, which is why the map and
 * clock are mutable. Control calls are recorded before the voice is looked up, so calls on unknown
 * or ended voices appear in the record too.
 */
#include "platform/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/Time.h"

namespace Platform {

double NullAudioBackend::Now() const {
    // Time::Reset winds the platform clock back to 0; voices must not run backwards then.
    const double reading = Time::unscaledTime();
    // A smaller reading means a reset, and the new reading is itself the time since then: after
    // 10, a reading of 2 moves the clock on by 2.
    clock_ += reading >= lastReading_ ? reading - lastReading_ : reading;
    lastReading_ = reading;
    return clock_;
}

double NullAudioBackend::Played(const State& state) const {
    return state.paused ? state.played : state.played + (Now() - state.since);
}

// Looping voices do not end by themselves. The clip is read here, so it must outlive its voice.
bool NullAudioBackend::Ended(const State& state) const {
    return !state.loop && Played(state) >= state.clip->length;
}

void NullAudioBackend::Prune() const {
    std::erase_if(voices_, [this](const auto& entry) { return Ended(entry.second); });
}

// The pointer is valid until the voice is erased; null means unknown or ended.
NullAudioBackend::State* NullAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return nullptr;
    }
    if (Ended(it->second)) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Ids count upwards and are not taken from ended voices, so a stale id cannot reach a newer
    // voice.
    Prune();
    const VoiceId id = next_++;
    State state;
    state.clip = &clip;
    state.volume = volume;
    state.loop = loop;
    state.since = Now();
    voices_.emplace(id, state);
    calls_.push_back({CallKind::Play, id, &clip, volume, loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    calls_.push_back({CallKind::Stop, voice});
    voices_.erase(voice);
}

void NullAudioBackend::Pause(VoiceId voice) {
    calls_.push_back({CallKind::Pause, voice});
    if (State* state = Find(voice); state && !state->paused) {
        // Must be taken before `paused` is set, because Played ignores the running time of a
        // paused voice.
        state->played = Played(*state);
        state->since = Now();
        state->paused = true;
    }
}

void NullAudioBackend::Resume(VoiceId voice) {
    calls_.push_back({CallKind::Resume, voice});
    if (State* state = Find(voice); state && state->paused) {
        // Restarts the measurement here so that the time spent paused is not counted as played.
        state->since = Now();
        state->paused = false;
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    calls_.push_back({CallKind::SetVolume, voice, nullptr, volume});
    if (State* state = Find(voice)) {
        state->volume = volume;
    }
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    calls_.push_back({CallKind::SetLoop, voice, nullptr, 0.0f, loop});
    State* state = Find(voice);
    if (!state || state->loop == loop) {
        return;
    }
    // A voice that stops looping plays the rest of its current pass, not what it has already
    // played in earlier passes.
    state->played = Position(voice);
    state->since = Now();
    // Changed last, because Position wraps the time only while the voice still loops. With a
    // 3-second clip and 7 seconds played, `played` becomes 1 and the voice ends 2 seconds later.
    state->loop = loop;
}

VoiceStatus NullAudioBackend::Status(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return VoiceStatus::None;
    }
    if (Ended(it->second)) {
        voices_.erase(it);
        return VoiceStatus::None;
    }
    return it->second.paused ? VoiceStatus::Paused : VoiceStatus::Playing;
}

float NullAudioBackend::Position(VoiceId voice) const {
    // Status erases an ended voice, so this check must precede the lookup, which throws on a
    // missing id.
    if (Status(voice) == VoiceStatus::None) {
        return 0.0f;
    }
    const State& state = voices_.at(voice);
    const double played = Played(state);
    const double length = state.clip->length;
    // The length test avoids a remainder by zero; a looping clip of zero length reports position
    // 0.
    if (state.loop && length > 0.0) {
        return static_cast<float>(std::fmod(played, length));
    }
    return static_cast<float>(std::min(played, length));
}

void NullAudioBackend::Update(float /*unscaledDeltaTime*/) {
    // The clock is the platform's; a frame only drops the voices that have ended.
    Prune();
}

std::optional<NullAudioBackend::VoiceInfo> NullAudioBackend::Voice(VoiceId voice) const {
    if (Status(voice) == VoiceStatus::None) {
        return std::nullopt;
    }
    const State& state = voices_.at(voice);
    return VoiceInfo{state.clip, state.volume, state.loop, state.paused, Position(voice)};
}

std::vector<VoiceId> NullAudioBackend::ActiveVoices() const {
    Prune();
    std::vector<VoiceId> ids;
    // The map is sorted by id and ids rise with each Play, which yields the oldest voice first.
    for (const auto& entry : voices_) {
        ids.push_back(entry.first);
    }
    return ids;
}

}  // namespace Platform
