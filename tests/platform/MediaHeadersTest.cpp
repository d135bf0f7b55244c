/*
 * Builds small WAVE files byte by byte, writes each in turn to the same scratch file and checks
 * what ReadWav returns or which error it sets.
 */
#include "platform/MediaHeaders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

using Platform::MediaHeaders;

namespace {

// Lowest byte first: Le(8000, 4) gives 40 1F 00 00 in hex. `bytes` must not exceed 4, as the shift
// would then reach the width of the value.
std::string Le(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
}

// The size field leaves out the zero byte that pads an odd body, so the next chunk starts at an
// even offset.
std::string Chunk(const std::string& tag, const std::string& body) {
    return tag + Le(static_cast<std::uint32_t>(body.size()), 4) + body +
           (body.size() % 2 == 1 ? std::string(1, '\0') : "");
}

// 8-bit PCM at `rate`, one byte a frame.
std::string Format(std::uint16_t channels, std::uint32_t rate) {
    // A sample is one byte, so a frame takes `channels` bytes and a second rate * channels.
    return Chunk("fmt ", Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels, 4) +
                             Le(channels, 2) + Le(8, 2));
}

std::string Data(std::size_t bytes) {
    return Chunk("data", std::string(bytes, '\x80'));
}

// The size covers "WAVE" (the 4) and the chunks, not the eight bytes before them.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

}  // namespace

// Repeated chunks settle as in SDL's decoder, which the game plays the sounds with: the first
// format and the first data chunk count, and a format that comes only after the data is refused.
TEST(MediaHeadersTest, TheFirstFormatAndDataChunksOfAWaveFileCount) {
    struct Case {
        const char* name;
        std::string bytes;
        int frequency;  // 0: refused
        int channels;
        float length;
    };
    // Length is data bytes over bytes per second: 4000 / 8000 = 0.5, and for two channels at 1000,
    // 2000 / 2000 = 1.0.
    const std::vector<Case> cases = {
        {"one of each", Riff(Format(1, 8000) + Data(4000)), 8000, 1, 0.5f},
        {"two formats", Riff(Format(1, 8000) + Format(2, 48000) + Data(4000)), 8000, 1, 0.5f},
        {"two data chunks", Riff(Format(1, 8000) + Data(2000) + Data(6000)), 8000, 1, 0.25f},
        {"a second format after the data", Riff(Format(2, 1000) + Data(2000) + Format(1, 8000)),
         1000, 2, 1.0f},
        {"the format after the data", Riff(Data(4000) + Format(1, 8000)), 0, 0, 0.0f},
    };
    ZoneControl::Testing::ScratchFolder folder("media-headers");
    const std::filesystem::path file = folder.path() / "sound.wav";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before ReadWav opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string error;
        const auto sound = MediaHeaders::ReadWav(file, error);
        if (c.frequency == 0) {
            EXPECT_FALSE(sound);
            EXPECT_EQ(error, "WAVE file with its format chunk after the data");
            continue;
        }
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->frequency, c.frequency);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_FLOAT_EQ(sound->length, c.length);
    }
}
