/*
 * Checks that the audio backend refuses SDL's dummy driver with a reason, and that voices on a
 * real mixer report the right status after each call. SDL picks its audio driver from the
 * environment when audio starts, so every test sets the variables first, then creates the
 * SdlRuntime, and only then opens the backend.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/sdl/SdlAudioBackend.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

using Platform::VoiceStatus;

TEST(SdlAudioBackendTest, DummyDriverMeansNoSoundDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    std::string reason;
    EXPECT_EQ(SdlAudioBackend::Open(reason), nullptr);
    EXPECT_NE(reason.find("dummy"), std::string::npos) << reason;
}

// SDL's "disk" driver mixes in real time into a file (here /dev/null), so voices go through
// the mixer as with a sound card. Only states right after each call are checked: how long a
// voice plays is the clock's business.
class DiskAudioTest : public ::testing::Test {
protected:
    // A failed assertion or a skip here keeps the test body from running, so the bodies use
    // backend without checking it for null.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        runtime = std::make_unique<SdlRuntime>(0);
        ASSERT_TRUE(runtime->ok()) << runtime->error();
        std::string reason;
        // Drivers::Any is passed because this driver is no sound card; the default call, used in
        // the test above, turns the dummy driver down.
        backend = SdlAudioBackend::Open(reason, SdlAudioBackend::Drivers::Any);
        if (!backend) {
            GTEST_SKIP() << "SDL's disk audio driver is not available: " << reason;
        }
    }
    // The backend goes before the runtime whose SDL audio it uses. It may be null after a skip,
    // and reset then does nothing. The driver is set back to dummy because the environment is
    // shared by later tests in the same process.
    void TearDown() override {
        backend.reset();
        runtime.reset();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(DiskAudioTest, VoicesPlayPauseResumeAndStop) {
    const Platform::AudioClip* clip = Platform::Resources::LoadAudioClip("Sounds/Finish");
    ASSERT_NE(clip, nullptr) << "run zc_artgen to make the game's sounds";
    // The pause checks use the looping voice, since it does not run out by itself and a slow
    // machine cannot change its status between two calls.
    const Platform::VoiceId looping = backend->Play(*clip, 0.5f, true);
    const Platform::VoiceId once = backend->Play(*clip, 1.0f, false);
    ASSERT_NE(looping, 0u);
    EXPECT_NE(once, looping);
    EXPECT_EQ(backend->Status(looping), VoiceStatus::Playing);
    backend->Pause(looping);
    EXPECT_EQ(backend->Status(looping), VoiceStatus::Paused);
    // An update must not wake or end a paused voice.
    backend->Update(0.016f);
    EXPECT_EQ(backend->Status(looping), VoiceStatus::Paused);
    backend->Resume(looping);
    EXPECT_EQ(backend->Status(looping), VoiceStatus::Playing);
    backend->Stop(looping);
    EXPECT_EQ(backend->Status(looping), VoiceStatus::None);
    backend->Stop(once);
    EXPECT_EQ(backend->Status(once), VoiceStatus::None);
    backend->Stop(once);  // twice, and unknown voices: nothing happens
    backend->Pause(12345);
}

TEST_F(DiskAudioTest, ClipWhoseFileCannotBeLoadedPlaysSilentlyForItsLength) {
    Platform::AudioClip broken;
    broken.file = "/nonexistent/sound.wav";
    // At 30 seconds the silent voice is still Playing when its status is read, although no sound
    // was loaded.
    broken.length = 30.0f;
    Platform::CaptureLog log;
    const Platform::VoiceId voice = backend->Play(broken, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->Status(voice), VoiceStatus::Playing);
    // A second play of the same broken file must add no warning, so the count stays at 1.
    backend->Play(broken, 1.0f, false);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u) << "one warning per file";
    backend->Stop(voice);
    EXPECT_EQ(backend->Status(voice), VoiceStatus::None);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl
