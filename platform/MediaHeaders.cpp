/*
 * Reads picture and sound properties from a few small blocks of a file instead of loading it
 * whole. Each reader opens the file through Open, fetches bytes with ReadAt and checks the
 * signature before it trusts any field. PNG fields are big-endian, those of WAVE and Ogg
 * little-endian, hence the separate byte helpers. The WAVE reader walks the chunk list, while the
 * Ogg reader looks only at the first page and the end of the file.
 */
#include "platform/MediaHeaders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

// Assembled byte by byte, so the result depends neither on the host's byte order nor on the
// pointer's alignment.
std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint64_t Le64(const unsigned char* p) {
    return std::uint64_t(Le32(p)) | (std::uint64_t(Le32(p + 4)) << 32);
}

// Reads up to `count` bytes at `offset`; fewer at the end of the file.
std::vector<unsigned char> ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // An earlier read that hit the end of the file leaves the fail bit set, and seekg would then
    // do nothing. Clearing it lets one stream serve several reads.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) {
        return {};
    }
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Callers detect a short read by the size of the result, so it must shrink to what was really
    // read.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

bool Open(const std::filesystem::path& file, std::ifstream& in, std::uint64_t& size,
          std::string& error) {
    // The error code overload reports a missing or unreadable file through `ec` instead of
    // throwing.
    std::error_code ec;
    size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file";
        return false;
    }
    in.open(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    return true;
}

constexpr std::uint16_t kWavePcm = 1;
constexpr std::uint16_t kWaveFloat = 3;
constexpr std::uint16_t kWaveExtensible = 0xFFFE;

// One Ogg page header as found in a buffer.
struct OggPage {
    std::size_t start = 0;
    std::size_t headerSize = 0;  // 27 + segment table
    std::size_t bodySize = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
};

// A page starting at `at` whose header and body fit in the buffer.
std::optional<OggPage> PageAt(const std::vector<unsigned char>& b, std::size_t at) {
    // The bounds test comes first because the fixed 27 byte header is read without further checks.
    // The byte after the "OggS" mark is the stream format version, and only 0 is accepted.
    if (at + 27 > b.size() || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0) {
        return std::nullopt;
    }
    OggPage page;
    page.start = at;
    const std::size_t segments = b[at + 26];
    page.headerSize = 27 + segments;
    if (at + page.headerSize > b.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < segments; ++i) {
        // The body length is not stored directly; it is the sum of the segment table. Entries of
        // 255, 255 and 10 give a body of 520 bytes.
        page.bodySize += b[at + 27 + i];
    }
    if (at + page.headerSize + page.bodySize > b.size()) {
        return std::nullopt;
    }
    page.granule = Le64(&b[at + 6]);
    page.serial = Le32(&b[at + 14]);
    return page;
}

}  // namespace

std::optional<MediaHeaders::ImageSize> MediaHeaders::ReadPng(const std::filesystem::path& file,
                                                             std::string& error) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                                '\r', '\n', 0x1A, '\n'};
    std::ifstream in;
    std::uint64_t size = 0;
    if (!Open(file, in, size, error)) {
        return std::nullopt;
    }
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    const std::vector<unsigned char> head = ReadAt(in, 0, 24);
    if (head.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
        error = "not a PNG file";
        return std::nullopt;
    }
    if (Be32(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0) {
        error = "PNG file without an IHDR chunk first";
        return std::nullopt;
    }
    const std::uint32_t width = Be32(&head[16]);
    const std::uint32_t height = Be32(&head[20]);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        error = "PNG file with an invalid size";
        return std::nullopt;
    }
    // The range check above is what makes these casts to int lossless.
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<MediaHeaders::SoundInfo> MediaHeaders::ReadWav(const std::filesystem::path& file,
                                                             std::string& error) {
    std::ifstream in;
    std::uint64_t size = 0;
    if (!Open(file, in, size, error)) {
        return std::nullopt;
    }
    const std::vector<unsigned char> head = ReadAt(in, 0, 12);
    if (head.size() < 12 || std::memcmp(&head[0], "RIFF", 4) != 0 ||
        std::memcmp(&head[8], "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }

    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint64_t dataBytes = 0;
    std::optional<std::uint32_t> factFrames;

    std::uint64_t at = 12;
    // Stops early only once the "fact" chunk has been seen too; without one the walk goes on to
    // the end of the file, as it may follow the data. The bound also ensures that `size - body`
    // below cannot wrap.
    while (at + 8 <= size && !(haveFormat && haveData && factFrames)) {
        const std::vector<unsigned char> chunk = ReadAt(in, at, 8);
        if (chunk.size() < 8) {
            break;
        }
        // Held in 64 bits so that adding a chunk size near 4 GB to the offset cannot wrap and send
        // the walk backwards.
        const std::uint64_t chunkSize = Le32(&chunk[4]);
        const std::uint64_t body = at + 8;
        // As SDL's decoder settles it: the first format and data chunks count and later ones
        // are ignored, and a format only after the data is no WAVE file it plays.
        if (std::memcmp(&chunk[0], "fmt ", 4) == 0 && !haveFormat) {
            if (haveData) {
                error = "WAVE file with its format chunk after the data";
                return std::nullopt;
            }
            const std::vector<unsigned char> fmt = ReadAt(in, body, 16);
            // Tests the declared size as well as the bytes read, since a shorter chunk would let
            // fields be taken from the chunk after it.
            if (chunkSize < 16 || fmt.size() < 16) {
                error = "WAVE file with a short format chunk";
                return std::nullopt;
            }
            format = Le16(&fmt[0]);
            channels = Le16(&fmt[2]);
            rate = Le32(&fmt[4]);
            byteRate = Le32(&fmt[8]);
            blockAlign = Le16(&fmt[12]);
            haveFormat = true;
        } else if (std::memcmp(&chunk[0], "data", 4) == 0 && !haveData) {
            // Streamed or truncated files declare more than they hold.
            dataBytes = std::min(chunkSize, size - body);
            haveData = true;
        } else if (std::memcmp(&chunk[0], "fact", 4) == 0 && chunkSize >= 4 && !factFrames) {
            const std::vector<unsigned char> fact = ReadAt(in, body, 4);
            if (fact.size() == 4) {
                factFrames = Le32(&fact[0]);
            }
        }
        // A chunk at 12 with 5 bytes of content has its body at 20 and ends at 25, so the next one
        // starts at 26.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }

    if (!haveFormat || !haveData) {
        error = "WAVE file without format or data chunk";
        return std::nullopt;
    }
    // The rate is a divisor below, so zero has to be refused before the length is worked out.
    if (channels == 0 || rate == 0) {
        error = "WAVE file with no channels or sample rate";
        return std::nullopt;
    }
    SoundInfo info;
    info.frequency = static_cast<int>(std::min<std::uint32_t>(rate, 0x7FFFFFFF));
    info.channels = channels;
    // For these formats a block is one sample for every channel, so blocks divided by the rate
    // give seconds: 176400 bytes in blocks of 4 at 44100 Hz last 1 second. The integer division
    // drops an incomplete last block.
    const bool plain = format == kWavePcm || format == kWaveFloat || format == kWaveExtensible;
    if (plain && blockAlign > 0) {
        info.length = static_cast<float>(static_cast<double>(dataBytes / blockAlign) / rate);
    } else if (factFrames) {
        // In other formats a block can hold many samples, so the frame count from the "fact" chunk
        // is used, and failing that the average byte rate. With neither, the length stays 0,
        // meaning unknown.
        info.length = static_cast<float>(static_cast<double>(*factFrames) / rate);
    } else if (byteRate > 0) {
        info.length = static_cast<float>(static_cast<double>(dataBytes) / byteRate);
    }
    return info;
}

std::optional<MediaHeaders::SoundInfo> MediaHeaders::ReadOgg(const std::filesystem::path& file,
                                                             std::string& error) {
    std::ifstream in;
    std::uint64_t size = 0;
    if (!Open(file, in, size, error)) {
        return std::nullopt;
    }
    // The first page holds the codec's identification packet on its own.
    const std::vector<unsigned char> head = ReadAt(in, 0, 27 + 255 + 255 * 255);
    const std::optional<OggPage> first = PageAt(head, 0);
    if (!first) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // PageAt has checked that the whole body lies in `head`, so the packet may be read up to
    // `packetSize`.
    const unsigned char* packet = &head[first->headerSize];
    const std::size_t packetSize = first->bodySize;

    SoundInfo info;
    std::uint64_t preSkip = 0;
    if (packetSize >= 16 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
        info.channels = packet[11];
        info.frequency = static_cast<int>(std::min<std::uint32_t>(Le32(packet + 12), 0x7FFFFFFF));
    } else if (packetSize >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
        // Opus always decodes at 48 kHz and counts granules in it.
        info.channels = packet[9];
        info.frequency = 48000;
        // The pre-skip is the number of samples a decoder discards at the start. Granule positions
        // include them, so they are taken off the length.
        preSkip = Le16(packet + 10);
    } else {
        return info;  // an Ogg stream of another codec: nothing known
    }
    // Besides reporting the stream as unknown, this keeps a zero frequency from becoming the
    // divisor below.
    if (info.channels == 0 || info.frequency == 0) {
        return SoundInfo{};
    }

    // The last page of the stream carries the total sample count as its granule position. A
    // page is at most 65307 bytes, so the last one starts within that distance of the end.
    constexpr std::size_t kTail = 27 + 255 + 255 * 255;
    const std::uint64_t tailStart = size > kTail ? size - kTail : 0;
    const std::vector<unsigned char> tail = ReadAt(in, tailStart, kTail);
    // A granule position with all bits set marks a page on which no packet ends, so it tells
    // nothing about the length.
    constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
    // Searches backwards from the last offset where a header could fit: a tail of 100 bytes is
    // tried from 73 down to 0. A tail under 27 bytes skips the loop, leaving the length at 0.
    for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
        const std::optional<OggPage> page = PageAt(tail, at);
        // The serial number keeps pages of other streams in the same file from supplying the
        // length.
        if (!page || page->serial != first->serial || page->granule == kNoGranule) {
            continue;
        }
        // The values are unsigned, so a granule position below the pre-skip would wrap to a huge
        // length. For Opus, 96312 less a pre-skip of 312 is 96000 samples, or 2 seconds.
        if (page->granule > preSkip) {
            info.length =
                static_cast<float>(static_cast<double>(page->granule - preSkip) / info.frequency);
        }
        break;
    }
    return info;
}

}  // namespace Platform
