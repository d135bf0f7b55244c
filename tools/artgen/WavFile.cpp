/*
 * Writes a 44-byte WAV header and then the samples as 16-bit integers. The sizes in the header are
 * worked out from the sample count beforehand, so the file is written in one pass without seeking
 * back.
 */
#include "tools/artgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace ZoneControl::Tools::Artgen {
namespace {

// The low byte goes first, as WAV requires, whatever the byte order of the machine.
void Put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

bool WavFile::Write(const std::vector<float>& samples, int sampleRate,
                    const std::filesystem::path& file, std::string& error) {
    // A folder that cannot be created is not reported here, because opening the file then fails
    // and gives the error.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the data.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);   // bytes per frame
    Put16(out, 16);  // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float sample : samples) {
        // Clamping first prevents wrap-around: 1.5 becomes 32767 and -1 becomes -32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace ZoneControl::Tools::Artgen
