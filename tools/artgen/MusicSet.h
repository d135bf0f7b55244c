#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ZoneControl::Tools::Artgen {

// The game's two calm background loops, synthesised: one for the menus, one for the match.
// 16-bit PCM mono at 22050 Hz, eight seconds each, so the browser's page stays small. Every
// note is mixed around the end of the buffer back onto its start, so a loop repeats without a
// seam or a click.
class MusicSet {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr float kSeconds = 8.0f;

    static std::vector<float> Menu();
    static std::vector<float> Match();

    // Writes MenuMusic.wav and MatchMusic.wav under `soundsFolder`.
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& soundsFolder,
                                                       std::vector<std::string>& errors);
};

}  // namespace ZoneControl::Tools::Artgen
