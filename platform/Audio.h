#pragma once

#include <cstdint>
#include <memory>

#include "platform/AudioBackend.h"

namespace Platform {

// The audio backend the game plays through: the frontend's, or the null backend by default.
class Audio {
public:
    static AudioBackend& Backend();
    // Null goes back to a fresh null backend. Voices of the replaced backend are gone, and
    // sources notice it through the generation.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Changes every time the backend is replaced.
    static std::uint64_t generation();
    // The frontend's per-frame call.
    static void Update(float unscaledDeltaTime) { Backend().Update(unscaledDeltaTime); }
};

}  // namespace Platform
