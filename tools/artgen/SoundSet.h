#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ZoneControl::Tools::Artgen {

// The game's short interface sounds, synthesised: a click, a placement thud, a dice
// rattle, a skip and a finish fanfare. 16-bit PCM mono at 22050 Hz.
class SoundSet {
public:
    static constexpr int kSampleRate = 22050;

    // Writes every sound under `soundsFolder` (the resources' "Sounds" folder).
    static std::vector<std::filesystem::path> WriteAll(const std::filesystem::path& soundsFolder,
                                                       std::vector<std::string>& errors);
};

}  // namespace ZoneControl::Tools::Artgen
