/*
 * Owns the single backend that sounds are played through and counts its replacements, so that
 * holders of voice ids can tell when their ids belong to an earlier one.
 */
#include "platform/Audio.h"

#include "platform/NullAudioBackend.h"

namespace Platform {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::uint64_t generation = 1;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

AudioBackend& Audio::Backend() {
    return *State().backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& state = State();
    // The previous backend is destroyed here, which ends references obtained from Backend().
    state.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++state.generation;
}

std::uint64_t Audio::generation() {
    return State().generation;
}

}  // namespace Platform
