#pragma once

#include <cstdint>
#include <vector>

namespace ZoneControl::Tools::Artgen {

// A tiny additive synthesiser for short interface sounds: tones that glide between two
// pitches and noise bursts, each with an exponential decay, mixed into one mono buffer.
// Scales `samples` so the loudest one reaches `peak`; silence stays silent.
void Normalise(std::vector<float>& samples, float peak);

class Synth {
public:
    Synth(int sampleRate, float seconds);

    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

    // A tone from `start` for `length` seconds gliding from `fromHz` to `toHz`; its level
    // falls by e every `decay` seconds. `overtone` adds the third harmonic at that level,
    // for a hollower, square-ish sound.
    void Tone(float start, float length, float fromHz, float toHz, float level, float decay,
              float overtone = 0.0f);
    // White noise smoothed by a one-pole low-pass (`smoothing` 0 = none, towards 1 = duller).
    void Noise(float start, float length, float level, float decay, float smoothing);
    // Scales the whole buffer to the peak level and softens its first and last milliseconds
    // so it starts and stops without a click.
    void Finish(float peak);

private:
    std::uint32_t NextRandom();

    int sampleRate_;
    std::vector<float> samples_;
    std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace ZoneControl::Tools::Artgen
