#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/MediaHeaders.h"

namespace ZoneControl::Fuzz {

// `bytes` written to `file` and read as a PNG, a WAVE and an Ogg file: each reader gives
// a value or a reason, and what it reports stays within what the bytes can describe.
inline std::string MediaHeadersFault(std::string_view bytes, const std::filesystem::path& file) {
    using Platform::MediaHeaders;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return {};  // the disk, not the reader
        }
    }
    std::string error;
    if (const auto image = MediaHeaders::ReadPng(file, error)) {
        // PNG sizes are 31-bit and never zero.
        if (image->width <= 0 || image->height <= 0) {
            return "a PNG size that is not positive";
        }
    } else if (error.empty()) {
        return "a PNG refused without a reason";
    }

    // The channel count is a 16-bit field in WAVE and an 8-bit one in Ogg headers.
    const auto checkSound = [&](const std::optional<MediaHeaders::SoundInfo>& sound,
                                std::string_view kind, int maxChannels) -> std::string {
        if (!sound) {
            return error.empty() ? std::string(kind) + " refused without a reason" : "";
        }
        if (!std::isfinite(sound->length) || sound->length < 0.0f || sound->frequency < 0 ||
            sound->channels < 0 || sound->channels > maxChannels) {
            return std::string(kind) + " format out of range";
        }
        return {};
    };
    error.clear();
    const auto wav = MediaHeaders::ReadWav(file, error);
    if (std::string fault = checkSound(wav, "a WAVE file", 65535); !fault.empty()) {
        return fault;
    }
    // For plain samples (PCM, float, extensible) with a block size, whose format chunk comes
    // first, the length comes from the data bytes the file holds: at least one byte per
    // frame. Compressed formats may hold many frames per byte, so they are left out.
    const auto le16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(le16(at)) | static_cast<std::uint32_t>(le16(at + 2))
                                                          << 16;
    };
    // The first format chunk is the one that counts, whatever follows it.
    const bool formatFirst = bytes.size() >= 34 && bytes.substr(12, 4) == "fmt ";
    if (wav && formatFirst &&
        (wav->channels != static_cast<int>(le16(22)) ||
         wav->frequency != static_cast<int>(std::min<std::uint32_t>(le32(24), 0x7FFFFFFF)))) {
        return "a WAVE format other than its first format chunk";
    }
    const bool plain =
        formatFirst && (le16(20) == 1 || le16(20) == 3 || le16(20) == 0xFFFE) && le16(32) > 0;
    if (wav && plain && wav->frequency > 0 && wav->frequency < 0x7FFFFFFF &&
        static_cast<double>(wav->length) * wav->frequency > static_cast<double>(bytes.size()) + 1) {
        return "a WAVE length longer than the file's bytes allow";
    }
    error.clear();
    if (std::string fault = checkSound(MediaHeaders::ReadOgg(file, error), "an Ogg file", 255);
        !fault.empty()) {
        return fault;
    }
    return {};
}

}  // namespace ZoneControl::Fuzz
