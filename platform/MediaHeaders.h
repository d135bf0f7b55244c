#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Reads what the game needs to know about a picture or sound from its file header, without
// decoding it. Every reader returns none, with the reason in `error`, for a file it cannot
// read or does not recognise.
class MediaHeaders {
public:
    struct ImageSize {
        int width = 0;
        int height = 0;
    };
    struct SoundInfo {
        float length = 0.0f;  // seconds; 0 when unknown
        int frequency = 0;    // 0 when unknown
        int channels = 0;     // 0 when unknown
    };

    // PNG: the size from the IHDR chunk.
    static std::optional<ImageSize> ReadPng(const std::filesystem::path& file, std::string& error);
    // RIFF WAVE: format from the "fmt " chunk, length from the "data" (or "fact") chunk. Of
    // repeated chunks the first counts, as in SDL's decoder; a format after the data is refused.
    static std::optional<SoundInfo> ReadWav(const std::filesystem::path& file, std::string& error);
    // Ogg Vorbis or Ogg Opus: format from the first packet, length from the last page's
    // granule position. Another codec in an Ogg file gives all zeros.
    static std::optional<SoundInfo> ReadOgg(const std::filesystem::path& file, std::string& error);
};

}  // namespace Platform
