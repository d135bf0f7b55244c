/*
 * Writes small PNG, WAV and Ogg files byte by byte and checks what the Resources loaders return
 * for them and what they log. The builder functions fill in the header fields the loaders read and
 * leave checksums zero and sample data as filler, so an expected size or length follows from the
 * numbers given to the builder. The fixture gives each test a fresh temporary folder with the
 * resource root one level inside it, which leaves room for files that lie outside the root. The
 * root is state shared through static calls, so the fixture sets it before each test and resets it
 * afterwards. Log checks count only what is logged while a CaptureLog object is alive, so it is
 * created after the files are written.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

using Bytes = std::vector<unsigned char>;

// Most significant byte first, as PNG stores its integers: 640 becomes 00 00 02 80.
void PutBe32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        b.push_back(static_cast<unsigned char>(v >> shift));
    }
}
// Least significant byte first, as WAV and Ogg store integers: 44100 in four bytes becomes 44 AC
// 00 00. A field may be wider than the value; from the ninth byte on zeros are written, because
// shifting a 64-bit value by 64 or more is undefined.
void PutLe(Bytes& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        b.push_back(i < 8 ? static_cast<unsigned char>(v >> (8 * i)) : 0);
    }
}
void PutText(Bytes& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
}

// Signature and IHDR only: the loader must not need pixels.
Bytes Png(std::uint32_t width, std::uint32_t height) {
    // Offsets matter to the tests below: the signature takes bytes 0 to 7, the chunk length 8 to
    // 11, the chunk name 12 to 15, the width 16 to 19 and the height 20 to 23.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutBe32(b, 13);
    PutText(b, "IHDR");
    PutBe32(b, width);
    PutBe32(b, height);
    // These five bytes with the two sizes make up the 13 bytes declared above; they state 8 bits
    // per channel, RGBA, and no interlacing.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    PutBe32(b, 0);  // CRC, not checked
    return b;
}

// The defaults describe 16-bit mono PCM at 8000 Hz, which plays 16000 bytes a second. A case
// overrides only what it is about.
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 0;      // bytes present
    std::uint32_t declaredBytes = 0;  // 0: as present
    bool oddChunkBeforeData = false;  // a padded "LIST" chunk of odd size
    // Optional rather than zero-means-absent, so the chunk is left out unless a count is given.
    std::optional<std::uint32_t> factFrames{};
    std::uint32_t byteRate = 0;  // 0: computed
};

Bytes Wav(const WavLayout& s) {
    // Bytes per frame, rounded down: 16-bit stereo gives 4, but 4-bit mono gives 0. The computed
    // byte rate is then 0 too, so a 4-bit case needs a frame count or an explicit byteRate to have
    // a length.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    Bytes b;
    PutText(b, "RIFF");
    PutLe(b, 0, 4);  // RIFF size, not needed
    PutText(b, "WAVE");
    PutText(b, "fmt ");
    // The 16 bytes are the six fields that follow. Without optional chunks the header comes to 12
    // + 8 + 16 + 8 = 44 bytes, a figure the size bound test relies on.
    PutLe(b, 16, 4);
    PutLe(b, s.format, 2);
    PutLe(b, s.channels, 2);
    PutLe(b, s.rate, 4);
    PutLe(b, s.byteRate ? s.byteRate : s.rate * blockAlign, 4);
    PutLe(b, blockAlign, 2);
    PutLe(b, s.bits, 2);
    if (s.oddChunkBeforeData) {
        PutText(b, "LIST");
        // RIFF chunks start at even offsets and the pad byte is not counted in the size. A reader
        // that skips just 3 bytes lands on the pad and never finds "data".
        PutLe(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // pad byte
    }
    if (s.factFrames) {
        PutText(b, "fact");
        PutLe(b, 4, 4);
        PutLe(b, *s.factFrames, 4);
    }
    PutText(b, "data");
    // The declared size may differ from the bytes that follow, which lets a case claim more data
    // than the file has.
    PutLe(b, s.declaredBytes ? s.declaredBytes : s.dataBytes, 4);
    b.insert(b.end(), s.dataBytes, 0);
    return b;
}

// One Ogg page holding one packet shorter than 255 bytes.
void OggPage(Bytes& b, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
             const Bytes& packet) {
    PutText(b, "OggS");
    b.push_back(0);                      // version
    b.push_back(sequence == 0 ? 2 : 0);  // beginning of stream
    PutLe(b, granule, 8);
    PutLe(b, serial, 4);
    PutLe(b, sequence, 4);
    PutLe(b, 0, 4);  // CRC, not checked
    // One segment, whose length is the next byte. A length of 255 would mean that the packet goes
    // on in another segment, and 256 would be cut to 0, hence the limit on packet size.
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// The Vorbis identification packet, with the channel count at offset 11 and the rate at 12. The
// twelve zero bytes are the three bitrate fields.
Bytes VorbisHead(std::uint8_t channels, std::uint32_t rate) {
    Bytes p = {1};
    PutText(p, "vorbis");
    PutLe(p, 0, 4);
    p.push_back(channels);
    PutLe(p, rate, 4);
    PutLe(p, 0, 12);
    p.push_back(0xB8);
    p.push_back(1);
    return p;
}

// The 44100 here is only the rate of the original input. Opus positions count at 48000 Hz, so
// clips are expected to report 48000.
Bytes OpusHead(std::uint8_t channels, std::uint16_t preSkip) {
    Bytes p;
    PutText(p, "OpusHead");
    p.push_back(1);
    p.push_back(channels);
    PutLe(p, preSkip, 2);
    PutLe(p, 44100, 4);
    PutLe(p, 0, 3);
    return p;
}

// A stream whose pages after the first carry the given granules; a page of another stream
// comes last, as in a multiplexed file.
Bytes Ogg(const Bytes& head, const std::vector<std::uint64_t>& granules) {
    Bytes b;
    OggPage(b, 0, 7, 0, head);
    // The head page takes sequence 0, which also marks it as the beginning of the stream; later
    // pages count on from 1.
    std::uint32_t sequence = 1;
    for (std::uint64_t granule : granules) {
        OggPage(b, granule, 7, sequence++, Bytes(200, 0x55));
    }
    // Serial 8 instead of 7. A loader that took the last page without comparing serials would read
    // this huge granule and report a length of hours.
    OggPage(b, 999999999, 8, 0, Bytes(10, 0));
    return b;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("ZC_TEST_TMP");
        // An empty variable counts as unset; otherwise the folder would be made relative to the
        // working directory.
        const fs::path parent = base && *base ? fs::path(base) : fs::temp_directory_path();
        fs::create_directories(parent);
        // mkdtemp needs the six X characters at the end and overwrites them in place, so the
        // string holds the real folder name only after the call.
        std::string pattern = (parent / "resources-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        outside_ = pattern;
        // Nested so that a path with ".." has real files to reach beside the root, still inside
        // the folder that TearDown removes.
        root_ = outside_ / "root";
        fs::create_directories(root_);
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        Resources::SetRoot({});
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(outside_, ec);
    }

    // Takes a full path, so it can also write outside the root; Write and WriteText stay relative
    // to it.
    void WriteFile(const fs::path& file, const Bytes& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& relative, const Bytes& bytes) {
        WriteFile(root_ / relative, bytes);
    }
    void WriteText(const std::string& relative, const std::string& text) {
        Write(relative, Bytes(text.begin(), text.end()));
    }

    fs::path outside_;
    fs::path root_;
};

TEST_F(ResourcesTest, LoadAllTextReadsTheFolderSortedByFileName) {
    WriteText("Localization/b.csv", "key,English\n");
    WriteText("Localization/a.txt", "\xEF\xBB\xBFwith a byte order mark");
    WriteText("Localization/C.json", "{}");
    WriteText("Localization/picture.png", "not text");
    WriteText("Localization/Sub/nested.txt", "not in the folder itself");

    CaptureLog capture;
    const std::vector<TextAsset> assets = Resources::LoadAllText("Localization");
    ASSERT_EQ(assets.size(), 3u);
    // Upper case sorts before lower case, so C.json comes ahead of a.txt and b.csv. The image and
    // the nested file are passed over silently.
    EXPECT_EQ(assets[0].name, "C");
    EXPECT_EQ(assets[0].path, "Localization/C.json");
    EXPECT_EQ(assets[1].name, "a");
    EXPECT_EQ(assets[1].text, "with a byte order mark");
    EXPECT_EQ(assets[2].name, "b");
    EXPECT_EQ(assets[2].text, "key,English\n");
    EXPECT_TRUE(capture.lines.empty());

    // A folder that does not exist gives an empty result and is not worth a warning.
    EXPECT_TRUE(Resources::LoadAllText("Absent").empty());
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(ResourcesTest, LoadTextFindsAFileByNameWithoutExtension) {
    WriteText("Texts/note.csv", "csv");
    WriteText("Texts/note.txt", "txt");
    WriteText("Texts/data.json", "json");

    // Both note.csv and note.txt match the name, and .txt wins.
    EXPECT_EQ(Resources::LoadText("Texts/note")->text, "txt");
    EXPECT_EQ(Resources::LoadText("Texts/data")->path, "Texts/data.json");
    // Redundant "." segments and doubled slashes do not change which file is meant.
    EXPECT_EQ(Resources::LoadText("./Texts//data")->text, "json");
    // The name must come without its extension, even when a file of exactly that name exists.
    EXPECT_FALSE(Resources::LoadText("Texts/note.txt"));
    EXPECT_FALSE(Resources::LoadText("Texts/absent"));
    EXPECT_FALSE(Resources::LoadText(""));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithOneWarning) {
    // Files that a path escaping the root would reach.
    WriteFile(outside_ / "secret.txt", Bytes{'x'});
    WriteFile(outside_ / "secret.png", Png(1, 1));
    WriteFile(outside_ / "secret.wav", Wav({.dataBytes = 16}));
    // Left without an extension, so that adding .txt, .png or .wav would name one of the files
    // just written.
    const std::string absolute = (outside_ / "secret").string();

    // "Folder/.." stays within the root and is refused all the same: a ".." segment is enough. A
    // backslash is refused too, even without one.
    const std::vector<std::string> paths = {
        "../secret", "Folder/../../secret", "..", "Folder/..", absolute, "..\\secret", "a\\b",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CaptureLog capture;
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_EQ(Resources::LoadSprite(path), nullptr);
        EXPECT_EQ(Resources::LoadAudioClip(path), nullptr);
        EXPECT_TRUE(Resources::LoadAllText(path).empty());
        EXPECT_TRUE(Resources::LoadAllSprites(path).empty());
        EXPECT_TRUE(Resources::LoadAllAudioClips(path).empty());
        // Six loaders are called and each must warn once; the equal line count shows that nothing
        // else was logged.
        EXPECT_EQ(capture.Count(LogLevel::Warning), 6u);
        EXPECT_EQ(capture.lines.size(), 6u);
    }
    // A ".." inside a name is not a segment.
    WriteText("a..b.txt", "kept");
    EXPECT_EQ(Resources::LoadText("a..b")->text, "kept");
}

TEST_F(ResourcesTest, SpritesKnowTheirSizeAndAreCached) {
    Write("Sprites/wide.png", Png(640, 32));
    Write("Sprites/tall.png", Png(3, 2000));
    WriteText("Sprites/readme.txt", "ignored");

    const Sprite* wide = Resources::LoadSprite("Sprites/wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->name, "wide");
    EXPECT_EQ(wide->path, "Sprites/wide.png");
    EXPECT_EQ(wide->width, 640);
    EXPECT_EQ(wide->height, 32);
    EXPECT_EQ(wide->file, root_ / "Sprites/wide.png");
    // Comparing pointers shows that the second load returns the cached object, not an equal copy.
    EXPECT_EQ(Resources::LoadSprite("Sprites/wide"), wide);

    const std::vector<const Sprite*> all = Resources::LoadAllSprites("Sprites/");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "tall");
    EXPECT_EQ(all[0]->height, 2000);
    // Loading the folder shares that cache with loading by name, and the trailing slash in the
    // folder path does no harm.
    EXPECT_EQ(all[1], wide);
    EXPECT_EQ(Resources::LoadSprite("Sprites/absent"), nullptr);
}

TEST_F(ResourcesTest, UnreadableSpritesAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes wrongChunk = Png(4, 4);
    // Byte 12 is the first letter of "IHDR".
    wrongChunk[12] = 'X';
    const Bytes whole = Png(4, 4);
    // Each entry fails for its own reason. Twenty bytes end right after the width, the JPEG is
    // padded to 24 bytes so that its signature and not its size is at fault, and 0x80000000 is one
    // more than a 32-bit signed int can hold.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", Bytes(whole.begin(), whole.begin() + 20)},
        {"jpeg",
         {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"wrongChunk", wrongChunk},
        {"zeroWidth", Png(0, 4)},
        {"hugeHeight", Png(4, 0x80000000u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Bad/") + c.name + ".png", c.bytes);
        CaptureLog capture;
        EXPECT_EQ(Resources::LoadSprite(std::string("Bad/") + c.name), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    }
    Write("Bad/good.png", Png(5, 6));
    CaptureLog capture;
    const std::vector<const Sprite*> all = Resources::LoadAllSprites("Bad");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name, "good");
    // Each bad file already warned once in the loop and warns again here, so a failure is not
    // remembered silently.
    EXPECT_EQ(capture.Count(LogLevel::Warning), cases.size());
}

TEST_F(ResourcesTest, WavClipsTakeTheirFormatAndLengthFromTheHeader) {
    struct Case {
        const char* name;
        WavLayout layout;
        float length;
        int frequency;
        int channels;
    };
    // For PCM the length is data bytes over byte rate: stereo16 has 176400 / 176400 = 1 s and
    // paddedChunk 4000 / 16000 = 0.25 s. overDeclared must use the 8000 bytes present, giving 0.5
    // s. adpcm has a byte rate of 0, so its length can come only from 16000 / 8000 = 2 s, while
    // adpcmNoFact falls back to 4000 / 4000 = 1 s.
    const std::vector<Case> cases = {
        {"stereo16",
         {.channels = 2, .rate = 44100, .bits = 16, .dataBytes = 44100 * 4},
         1.0f,
         44100,
         2},
        {"mono8", {.channels = 1, .rate = 22050, .bits = 8, .dataBytes = 11025}, 0.5f, 22050, 1},
        {"paddedChunk",
         {.rate = 8000, .dataBytes = 4000, .oddChunkBeforeData = true},
         0.25f,
         8000,
         1},
        // A streamed file declares more data than it holds.
        {"overDeclared",
         {.rate = 8000, .dataBytes = 8000, .declaredBytes = 0xFFFFFFFF},
         0.5f,
         8000,
         1},
        // A compressed format counts its frames in the "fact" chunk.
        {"adpcm",
         {.format = 0x11, .rate = 8000, .bits = 4, .dataBytes = 100, .factFrames = 16000},
         2.0f,
         8000,
         1},
        {"adpcmNoFact",
         {.format = 0x11, .rate = 8000, .bits = 4, .dataBytes = 4000, .byteRate = 4000},
         1.0f,
         8000,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Sounds/") + c.name + ".wav", Wav(c.layout));
        const AudioClip* clip = Resources::LoadAudioClip(std::string("Sounds/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_NEAR(clip->length, c.length, 1e-4);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(Resources::LoadAudioClip(std::string("Sounds/") + c.name), clip);
    }
}

TEST_F(ResourcesTest, OggClipsTakeTheirLengthFromTheLastPage) {
    struct Case {
        const char* name;
        Bytes bytes;
        float length;
        int frequency;
        int channels;
    };
    // Length is the last usable granule over the rate: 88200 / 44100 = 2 s for Vorbis. Opus first
    // takes off the pre-skip: (96312 - 312) / 48000 = 2 s. An Ogg file with an unknown codec still
    // yields a clip, with zero length, frequency and channels.
    const std::vector<Case> cases = {
        {"vorbis", Ogg(VorbisHead(2, 44100), {1000, 50000, 88200}), 2.0f, 44100, 2},
        {"opus", Ogg(OpusHead(1, 312), {48312, 96312}), 2.0f, 48000, 1},
        // The last page may not end a packet (granule -1); the one before it counts.
        {"openEnded", Ogg(VorbisHead(1, 8000), {4000, ~std::uint64_t{0}}), 0.5f, 8000, 1},
        {"otherCodec", Ogg(Bytes{'\x7f', 'F', 'L', 'A', 'C', 0, 0, 0}, {1000}), 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Music/") + c.name + ".ogg", c.bytes);
        const AudioClip* clip = Resources::LoadAudioClip(std::string("Music/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length, c.length, 1e-4);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_EQ(clip->channels, c.channels);
    }
}

TEST_F(ResourcesTest, AudioFoldersListWavAndOggAndSkipBrokenFiles) {
    Write("Clips/b.ogg", Ogg(VorbisHead(1, 8000), {8000}));
    Write("Clips/a.wav", Wav({.rate = 8000, .dataBytes = 1600}));
    Write("Clips/c.wav", Bytes{'R', 'I', 'F', 'F'});
    // Longer than the 27 fixed bytes of a page header, so it is refused for its content and not
    // for being short.
    WriteText("Clips/d.ogg", "not ogg at all, long enough to hold a page header");
    WriteText("Clips/e.mp3", "ignored");

    CaptureLog capture;
    const std::vector<const AudioClip*> clips = Resources::LoadAllAudioClips("Clips");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "a");
    EXPECT_NEAR(clips[0]->length, 0.1f, 1e-4);
    EXPECT_EQ(clips[1]->name, "b");
    EXPECT_NEAR(clips[1]->length, 1.0f, 1e-4);
    // One warning each for c.wav and d.ogg; e.mp3 is not an audio file to the loader and passes
    // without one.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(Resources::LoadAudioClip("Clips/e"), nullptr);
}

TEST_F(ResourcesTest, ChangingTheRootNeverServesTheOldRootsFiles) {
    Write("s.png", Png(1, 1));
    const Sprite* first = Resources::LoadSprite("s");
    ASSERT_NE(first, nullptr);

    // The same resource name under a second root, so an entry cached for the first root would show
    // up as width 1.
    const fs::path other = outside_ / "other";
    WriteFile(other / "s.png", Png(2, 2));
    Resources::SetRoot(other);
    const Sprite* second = Resources::LoadSprite("s");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width, 2);
    EXPECT_EQ(first->width, 1);  // cached sprites stay valid
}

TEST_F(ResourcesTest, TheEnvironmentChoosesTheDefaultRoot) {
    const char* saved = std::getenv("ZC_RESOURCES");
    // Copied into a string because the setenv call below may invalidate the pointer getenv
    // returned.
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("ZC_RESOURCES", root_.c_str(), 1);
    // An empty path selects the default root, which is read from the variable at this point, so
    // the variable has to be set first.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), root_);
    if (previous) {
        setenv("ZC_RESOURCES", previous->c_str(), 1);
    } else {
        unsetenv("ZC_RESOURCES");
    }
    // Called again after the variable is restored, so that later tests do not inherit this folder
    // as their default.
    Resources::SetRoot({});
    EXPECT_NE(Resources::Root(), root_);
}

}  // namespace

// A file past a bound is skipped, before it is read or decoded, with one warning naming the
// file and the bound; one just at the bound loads. The text and sound bounds are made small
// here so the files stay small.
TEST_F(ResourcesTest, FilesPastABoundAreSkippedWithOneWarningNamingIt) {
    const ResourceLimits limits{.spriteSide = 4096, .textBytes = 1000, .soundBytes = 2000};
    // The file holds only a header, so the refusal must come from the declared size without
    // decoding pixels.
    Write("Big/huge.png", Png(60000, 60000));
    // One side over the bound is enough, even when the other is small.
    Write("Big/tall.png", Png(16, 4097));
    Write("Big/edge.png", Png(4096, 4096));
    WriteText("Big/over.csv", std::string(1001, 'x'));
    WriteText("Big/edge.csv", std::string(1000, 'x'));
    // The bound applies to the whole file: 44 header bytes and 1957 data bytes make 2001, while
    // edge.wav comes to exactly 2000.
    Write("Big/over.wav", Wav({.rate = 8000, .dataBytes = 2000 - 44 + 1}));
    Write("Big/edge.wav", Wav({.rate = 8000, .dataBytes = 2000 - 44}));

    struct Case {
        const char* name;
        // Called inside the loop, while the capture is alive, so the warning is recorded with its
        // case.
        std::function<bool()> loads;
        const char* warning;  // empty: loads without one
    };
    const std::vector<Case> cases = {
        {"huge sprite", [&] { return Resources::LoadSprite("Big/huge", limits) != nullptr; },
         "Resources: sprite Big/huge.png skipped: 60000 x 60000 pixels, over the bound of "
         "4096 x 4096"},
        {"tall sprite", [&] { return Resources::LoadSprite("Big/tall", limits) != nullptr; },
         "Resources: sprite Big/tall.png skipped: 16 x 4097 pixels, over the bound of "
         "4096 x 4096"},
        {"sprite at the bound", [&] { return Resources::LoadSprite("Big/edge") != nullptr; }, ""},
        {"long text", [&] { return Resources::LoadText("Big/over", limits).has_value(); },
         "Resources: text Big/over.csv skipped: 1001 bytes, over the bound of 1000 bytes"},
        {"text at the bound", [&] { return Resources::LoadText("Big/edge", limits).has_value(); },
         ""},
        {"long sound", [&] { return Resources::LoadAudioClip("Big/over", limits) != nullptr; },
         "Resources: audio clip Big/over.wav skipped: 2001 bytes, over the bound of 2000 bytes"},
        {"sound at the bound",
         [&] { return Resources::LoadAudioClip("Big/edge", limits) != nullptr; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureLog capture;
        // An empty expected warning doubles as the expectation that the load succeeds.
        EXPECT_EQ(c.loads(), std::string(c.warning).empty());
        if (std::string(c.warning).empty()) {
            EXPECT_TRUE(capture.lines.empty());
        } else {
            EXPECT_EQ(capture.Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
        }
    }

    // Whole folders skip the same files and keep the rest.
    CaptureLog capture;
    EXPECT_EQ(Resources::LoadAllText("Big", limits).size(), 1u);
    EXPECT_EQ(Resources::LoadAllSprites("Big", limits).size(), 1u);
    EXPECT_EQ(Resources::LoadAllAudioClips("Big", limits).size(), 1u);
    // Two sprites, one text and one sound. They warn again although each was already refused
    // above.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
    // The defaults: 16 MB of text, 32 MB of sound.
    EXPECT_EQ(ResourceLimits{}.TextOver(16u << 20), "");
    // One byte over is no whole number of megabytes, so the size is given in bytes while the bound
    // stays in MB.
    EXPECT_EQ(ResourceLimits{}.TextOver((16u << 20) + 1),
              "16777217 bytes, over the bound of 16 MB");
    EXPECT_EQ(ResourceLimits{}.SoundOver(64u << 20), "64 MB, over the bound of 32 MB");
}
