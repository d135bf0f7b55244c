/*
 * Mixes short sounds into one buffer of float samples whose length is fixed at construction. Tone
 * and Noise add to what is already there, so sounds may overlap and the sum may go beyond 1.
 * Finish therefore comes last: it scales the mix to the wanted peak and then fades both ends.
 */
#include "tools/artgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace ZoneControl::Tools::Artgen {
namespace {

constexpr float kTau = 6.2831853f;

}  // namespace

Synth::Synth(int sampleRate, float seconds)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(sampleRate))),
               0.0f) {}

// The seed must not be zero, since the shifts would then return zero for ever. It carries over
// between Noise calls, so reordering them changes the sound.
std::uint32_t Synth::NextRandom() {
    // xorshift32: the same noise on every run, so regenerated files do not change.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

void Synth::Tone(float start, float length, float fromHz, float toHz, float level, float decay,
                 float overtone) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(sampleRate_));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(sampleRate_));
    float phase = 0.0f;
    // A tone that runs past the end of the buffer is cut off, not wrapped or extended.
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // Equal times give equal pitch ratios: from 400 to 800 Hz the midpoint is about 566. Both
        // pitches must be above zero.
        const float hz = fromHz * std::pow(toHz / fromHz, progress);
        // Adding up the phase keeps the wave continuous while the pitch moves.
        phase += kTau * hz / static_cast<float>(sampleRate_);
        const float envelope = level * std::exp(-t / decay);
        samples_[first + i] += envelope * (std::sin(phase) + overtone * std::sin(3.0f * phase));
    }
}

void Synth::Noise(float start, float length, float level, float decay, float smoothing) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(sampleRate_));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(sampleRate_));
    float smoothed = 0.0f;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
        const float white = static_cast<float>(NextRandom() % 20001u) / 10000.0f - 1.0f;
        smoothed = smoothed * smoothing + white * (1.0f - smoothing);
        samples_[first + i] += level * std::exp(-t / decay) * smoothed;
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    if (loudest > 0.0f) {
        for (float& sample : samples) {
            sample *= peak / loudest;
        }
    }
}

void Synth::Finish(float peak) {
    Normalise(samples_, peak);
    // At 22050 Hz the fade-in is 44 samples, about 2 ms, and the fade-out 220, about 10 ms.
    const std::size_t fadeIn =
        std::min(samples_.size(), static_cast<std::size_t>(sampleRate_ / 500));
    const std::size_t fadeOut =
        std::min(samples_.size(), static_cast<std::size_t>(sampleRate_ / 100));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples_[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

}  // namespace ZoneControl::Tools::Artgen
