#include "tools/artgen/MusicSet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tools/artgen/Synth.h"
#include "tools/artgen/WavFile.h"

namespace ZoneControl::Tools::Artgen {
namespace {

constexpr float kTau = 6.2831853f;

// A loop buffer that notes are mixed into with wrap-around.
class Loop {
public:
    Loop() : samples_(static_cast<std::size_t>(MusicSet::kSeconds * MusicSet::kSampleRate)) {}

    // A soft electric-piano-like note: a short rise, an exponential fall and a taper to
    // silence at its end, so it neither starts nor stops with a step.
    void Note(float start, float length, float hz, float level, float decay, float brightness) {
        const float rate = static_cast<float>(MusicSet::kSampleRate);
        const auto first = static_cast<std::size_t>(start * rate);
        const auto count = static_cast<std::size_t>(length * rate);
        const std::size_t attack = static_cast<std::size_t>(0.02f * rate);
        const std::size_t release = static_cast<std::size_t>(0.08f * rate);
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate;
            float envelope = level * std::exp(-t / decay);
            if (i < attack) {
                envelope *= static_cast<float>(i) / static_cast<float>(attack);
            }
            if (count - i < release) {
                envelope *= static_cast<float>(count - i) / static_cast<float>(release);
            }
            const float phase = kTau * hz * t;
            const float wave = std::sin(phase) + brightness * 0.35f * std::sin(2.0f * phase) +
                               brightness * 0.12f * std::sin(3.0f * phase);
            samples_[(first + i) % samples_.size()] += envelope * wave;
        }
    }

    std::vector<float> Finish(float peak) {
        Normalise(samples_, peak);
        return samples_;
    }

private:
    std::vector<float> samples_;
};

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Four chords of two seconds each: a root in the bass and three chord tones above it.
struct Chord {
    int bass;
    int tones[3];
};

}  // namespace

std::vector<float> MusicSet::Menu() {
    // C - Am - F - G, slow broken chords at 60 beats a minute with a long bass under each.
    const Chord chords[4] = {
        {48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}};
    const int pattern[4] = {0, 1, 2, 1};
    Loop loop;
    for (int c = 0; c < 4; ++c) {
        const float bar = 2.0f * static_cast<float>(c);
        loop.Note(bar, 2.0f, Hz(chords[c].bass), 0.55f, 1.2f, 0.2f);
        for (int beat = 0; beat < 4; ++beat) {
            const int tone = chords[c].tones[pattern[beat]];
            loop.Note(bar + 0.5f * static_cast<float>(beat), 1.2f, Hz(tone), 0.32f, 0.5f, 0.6f);
        }
        // A quiet melody note an octave up at the start of each bar.
        loop.Note(bar, 1.8f, Hz(chords[c].tones[2] + 12), 0.16f, 0.7f, 0.3f);
    }
    return loop.Finish(0.55f);
}

std::vector<float> MusicSet::Match() {
    // Am - F - C - G in eighth notes at 120 beats a minute, a gentle pulse under the turns.
    const Chord chords[4] = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    Loop loop;
    for (int c = 0; c < 4; ++c) {
        const float bar = 2.0f * static_cast<float>(c);
        loop.Note(bar, 1.0f, Hz(chords[c].bass), 0.5f, 0.6f, 0.3f);
        loop.Note(bar + 1.0f, 1.0f, Hz(chords[c].bass), 0.4f, 0.6f, 0.3f);
        for (int step = 0; step < 8; ++step) {
            const int tone = chords[c].tones[pattern[step]] + 12;
            const float level = step % 2 == 0 ? 0.26f : 0.18f;
            loop.Note(bar + 0.25f * static_cast<float>(step), 0.45f, Hz(tone), level, 0.2f, 0.5f);
        }
    }
    return loop.Finish(0.5f);
}

std::vector<std::filesystem::path> MusicSet::WriteAll(const std::filesystem::path& folder,
                                                      std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> written;
    const auto put = [&](const std::vector<float>& samples, const char* name) {
        const std::filesystem::path file = folder / name;
        std::string error;
        if (WavFile::Write(samples, kSampleRate, file, error)) {
            written.push_back(file);
        } else {
            errors.push_back(error);
        }
    };
    put(Menu(), "MenuMusic.wav");
    put(Match(), "MatchMusic.wav");
    return written;
}

}  // namespace ZoneControl::Tools::Artgen
