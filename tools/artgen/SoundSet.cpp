/*
 * Synthesises five short sound effects and writes each to its own WAV file. Every maker layers its
 * parts into one Synth of fixed length and calls that object's Finish after the last part, then
 * WriteAll passes the samples on. A file that fails adds to `errors` and the remaining ones are
 * still attempted.
 */
#include "tools/artgen/SoundSet.h"

#include "tools/artgen/Synth.h"
#include "tools/artgen/WavFile.h"

namespace ZoneControl::Tools::Artgen {
namespace {

Synth Click() {
    Synth synth(SoundSet::kSampleRate, 0.05f);
    synth.Tone(0.0f, 0.05f, 1900.0f, 1500.0f, 1.0f, 0.008f);
    synth.Tone(0.0f, 0.05f, 2900.0f, 2600.0f, 0.4f, 0.005f);
    synth.Finish(0.7f);
    return synth;
}

Synth Place() {
    Synth synth(SoundSet::kSampleRate, 0.22f);
    synth.Tone(0.0f, 0.22f, 330.0f, 150.0f, 1.0f, 0.06f, 0.25f);
    synth.Noise(0.0f, 0.03f, 0.35f, 0.01f, 0.6f);
    synth.Tone(0.03f, 0.15f, 660.0f, 500.0f, 0.25f, 0.03f);
    synth.Finish(0.8f);
    return synth;
}

Synth Roll() {
    // Dice knocking on a table: short dull clacks, closer together and softer as they settle.
    Synth synth(SoundSet::kSampleRate, 0.5f);
    // Gaps shrink overall from 0.07 to 0.03 seconds, and the last knock ends at 0.45, inside the
    // 0.5 second buffer.
    const float times[] = {0.0f, 0.07f, 0.13f, 0.2f, 0.25f, 0.31f, 0.35f, 0.39f, 0.42f};
    float level = 1.0f;
    for (float t : times) {
        synth.Noise(t, 0.03f, level, 0.006f, 0.45f);
        synth.Tone(t, 0.03f, 900.0f + 600.0f * level, 700.0f, 0.4f * level, 0.006f);
        // The level also sets the next knock's first pitch: it falls from 1 to about 0.27 by the
        // ninth, taking 1500 down to about 1063.
        level *= 0.85f;
    }
    synth.Finish(0.75f);
    return synth;
}

Synth Skip() {
    Synth synth(SoundSet::kSampleRate, 0.42f);
    synth.Tone(0.0f, 0.2f, 520.0f, 500.0f, 1.0f, 0.12f, 0.3f);
    // Begins 0.02 seconds before the first tone ends, so the two overlap, and runs exactly to the
    // buffer's end at 0.42.
    synth.Tone(0.18f, 0.24f, 390.0f, 300.0f, 1.0f, 0.12f, 0.3f);
    synth.Finish(0.7f);
    return synth;
}

Synth Finish() {
    // A rising C major arpeggio that rings out on the octave.
    Synth synth(SoundSet::kSampleRate, 0.9f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.13f * static_cast<float>(i);
        // The last note starts at 0.39 and takes the remaining 0.51 seconds. The others last 0.3
        // but start 0.13 apart, so they overlap.
        const float length = i == 3 ? 0.9f - start : 0.3f;
        synth.Tone(start, length, notes[i], notes[i], 1.0f, i == 3 ? 0.25f : 0.12f, 0.15f);
    }
    synth.Finish(0.75f);
    return synth;
}

}  // namespace

std::vector<std::filesystem::path> SoundSet::WriteAll(const std::filesystem::path& folder,
                                                      std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> written;
    const auto put = [&](const Synth& synth, const char* name) {
        const std::filesystem::path file = folder / name;
        std::string error;
        if (WavFile::Write(synth.samples(), synth.sampleRate(), file, error)) {
            written.push_back(file);
        } else {
            errors.push_back(error);
        }
    };
    put(Click(), "Click.wav");
    put(Place(), "Place.wav");
    put(Roll(), "Roll.wav");
    put(Skip(), "Skip.wav");
    put(Finish(), "Finish.wav");
    return written;
}

}  // namespace ZoneControl::Tools::Artgen
