#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ZoneControl::Tools::Artgen {

// Writes samples (-1..1, clipped) as a 16-bit PCM mono WAV file.
class WavFile {
public:
    static bool Write(const std::vector<float>& samples, int sampleRate,
                      const std::filesystem::path& file, std::string& error);
};

}  // namespace ZoneControl::Tools::Artgen
