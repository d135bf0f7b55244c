/*
 * Checks that oversized pictures and sounds are refused, using real SDL objects without a window
 * or sound card. The picture test writes a PNG that is only a header, then loads it and a real
 * sprite through two texture caches with different bounds. The sound test plays a real clip
 * through a backend whose bound is set below the clip's size. Both capture the log and compare the
 * whole list of warnings, so an extra or repeated one fails.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/sdl/SdlAudioBackend.h"
#include "frontend/sdl/SdlRuntime.h"
#include "frontend/sdl/TextureCache.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/ScratchFolder.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

namespace fs = std::filesystem;

// A PNG signature and IHDR claiming `side` x `side` pixels, and nothing to decode.
void WritePngHeader(const fs::path& file, std::uint32_t side) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    // PNG stores integers with the highest byte first: 60000 is 0xEA60 and is appended as 00 00 EA
    // 60.
    const auto be32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    // The length of the IHDR data: two sides of 4 bytes each and the 5 bytes after them.
    be32(13);
    bytes += "IHDR";
    be32(side);
    be32(side);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone loads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Pictures are checked from their header, before SDL_image decodes them, and a sound from its
// file size before the mixer reads it whole; each refusal is one warning naming the bound.
TEST(ResourceBoundsTest, APicturePastTheBoundIsRefusedFromItsHeader) {
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // This scope destroys both caches before the renderer they were given is destroyed below.
        Testing::ScratchFolder folder("bounds");
        const fs::path huge = folder.path() / "huge.png";
        WritePngHeader(huge, 60000);
        const fs::path dice = fs::path(ZC_RESOURCE_DIR) / "Sprites/Dice/Dice1.png";  // 128 x 128

        TextureCache textures(renderer);
        // The same 128-pixel sprite passes the default bound of 4096 but not this one of 64.
        TextureCache small(renderer, {.spriteSide = 64});
        Platform::CaptureLog log;
        EXPECT_EQ(textures.Load(huge), nullptr);
        EXPECT_EQ(textures.Load(huge), nullptr);  // refused once
        EXPECT_NE(textures.Load(dice), nullptr);
        EXPECT_EQ(small.Load(dice), nullptr);
        EXPECT_EQ(
            log.Texts(Platform::LogLevel::Warning),
            (std::vector<std::string>{"Cannot load the picture " + huge.string() +
                                          ": 60000 x 60000 pixels, over the bound of 4096 x 4096",
                                      "Cannot load the picture " + dice.string() +
                                          ": 128 x 128 pixels, over the bound of 64 x 64"}));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// SDL's disk driver plays into /dev/null, so the mixer loads sounds as with a sound card.
class DiskAudio {
public:
    DiskAudio() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST(ResourceBoundsTest, ASoundPastTheBoundIsNotLoadedAndPlaysSilently) {
    // Declared first so that the variables are set before SDL starts and changed back only after
    // the backend and the runtime are gone.
    const DiskAudio driver;
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    std::string reason;
    const std::unique_ptr<SdlAudioBackend> backend =
        SdlAudioBackend::Open(reason, SdlAudioBackend::Drivers::Any, {.soundBytes = 1000});
    if (!backend) {
        GTEST_SKIP() << "SDL's disk audio driver is not available: " << reason;
    }
    Platform::AudioClip click;
    click.file = fs::path(ZC_RESOURCE_DIR) / "Sounds/Click.wav";
    click.length = 30.0f;
    const std::uintmax_t bytes = fs::file_size(click.file);
    // Without a clip larger than the bound, the refusal below would not be exercised.
    ASSERT_GT(bytes, 1000u);
    Platform::CaptureLog log;
    const Platform::VoiceId voice = backend->Play(click, 1.0f, false);
    EXPECT_EQ(backend->Status(voice), Platform::VoiceStatus::Playing);
    EXPECT_EQ(
        log.Texts(Platform::LogLevel::Warning),
        std::vector<std::string>{"Cannot load the sound " + click.file.string() + ": " +
                                 std::to_string(bytes) + " bytes, over the bound of 1000 bytes"});
    backend->Stop(voice);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl
