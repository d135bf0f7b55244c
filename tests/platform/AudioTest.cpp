/*
 * Drives AudioSource against a NullAudioBackend whose voices, volumes and call list can be read
 * back. Calls on the source start, pause and stop voices there, while HeadlessDriver advances time
 * by 0.1 s a step, so positions and endings follow from step counts without waiting. Clips of 1 s
 * and 2 s let a one-shot end while the main clip plays on. Each test begins with a reset clock, a
 * new backend and one speaker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NullAudioBackend.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace Platform;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        auto backend = std::make_unique<NullAudioBackend>();
        // Audio takes ownership below, so the raw pointer is taken before the move. It is valid
        // only until the next SetBackend call.
        backend_ = backend.get();
        Audio::SetBackend(std::move(backend));
        object_ = scene_.CreateObject("Speaker");
        source_ = object_->AddComponent<AudioSource>();
    }
    // The scene is still alive here and is destroyed after the backend has been removed, so
    // sources must be able to go away with no backend installed.
    void TearDown() override { Audio::SetBackend(nullptr); }

    // The voices of the backend with their volumes, oldest first.
    std::vector<float> VoiceVolumes() const {
        std::vector<float> volumes;
        for (VoiceId id : backend_->ActiveVoices()) {
            volumes.push_back(backend_->Voice(id)->volume);
        }
        return volumes;
    }

    // The clips are declared before the scene and so destroyed after it: sources hold plain
    // pointers to them. The driver in turn refers to the scene and must come after it.
    AudioClip second_{"second", "", 1.0f, 8000, 1};
    AudioClip music_{"music", "", 2.0f, 44100, 2};
    NullAudioBackend* backend_ = nullptr;
    Scene scene_;
    HeadlessDriver driver_{scene_, 0.1f};
    GameObject* object_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioTest, PlayPauseResumeAndStopFollowTheVoice) {
    source_->clip(&music_);
    EXPECT_FALSE(source_->isPlaying());
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    // Five steps of 0.1 s put the voice at 0.5 s of the 2 s clip.
    driver_.Step(5);
    EXPECT_NEAR(source_->time(), 0.5f, 1e-4);

    source_->Pause();
    EXPECT_FALSE(source_->isPlaying());
    driver_.Step(30);  // longer than the clip: a paused voice does not run out
    EXPECT_NEAR(source_->time(), 0.5f, 1e-4);

    source_->UnPause();
    EXPECT_TRUE(source_->isPlaying());
    driver_.Step(5);
    EXPECT_NEAR(source_->time(), 1.0f, 1e-4);

    source_->Play();  // restarts from the beginning on a single voice
    EXPECT_NEAR(source_->time(), 0.0f, 1e-4);
    EXPECT_EQ(backend_->ActiveVoices().size(), 1u);

    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(backend_->ActiveVoices().empty());
    EXPECT_EQ(source_->time(), 0.0f);
    source_->UnPause();  // nothing left to resume
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioTest, AVoiceEndsAfterItsLengthInRealTimeUnlessItLoops) {
    source_->clip(&music_);
    Time::timeScale(0.0f);  // game time stands still; sound does not
    source_->Play();
    // 1.9 s of a 2 s clip, then 2.1 s after two more steps. Staying one step away from the end on
    // both sides keeps rounding out of the result.
    driver_.Step(19);
    EXPECT_TRUE(source_->isPlaying());
    driver_.Step(2);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(backend_->ActiveVoices().empty());

    source_->loop(true);
    source_->Play();
    driver_.Step(205);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 0.5f, 1e-3);  // 20.5 s into a 2 s loop
}

TEST_F(AudioTest, ALoopTurnedOffPlaysOutItsCurrentPass) {
    source_->clip(&music_);
    source_->loop(true);
    source_->Play();
    // The third pass runs from 4 s to 6 s. With looping off, 14 steps lead to 5.9 s, still
    // playing, and two more to 6.1 s, ended. The voice is older than the clip's length when the
    // loop is cleared, yet it must not stop at once.
    driver_.Step(45);  // 4.5 s: half-way through the third pass
    source_->loop(false);
    driver_.Step(14);
    EXPECT_TRUE(source_->isPlaying());
    driver_.Step(2);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAtTheirScale) {
    source_->clip(&music_);
    source_->volume(0.8f);
    source_->PlayOneShot(&second_, 0.5f);
    // isPlaying counts one-shots as well, whereas time reports the clip's own voice alone.
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.0f);  // the clip's own voice is not playing
    ASSERT_EQ(VoiceVolumes().size(), 1u);
    // The source volume and the scale multiply: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(VoiceVolumes()[0], 0.4f, 1e-6);

    source_->Play();
    source_->PlayOneShot(&second_);
    // Two one-shots and the clip. The first one-shot is still alive because no step has passed.
    EXPECT_EQ(backend_->ActiveVoices().size(), 3u);
    source_->Play();  // restarting the clip leaves the one-shots alone
    EXPECT_EQ(backend_->ActiveVoices().size(), 3u);

    // Pausing holds the one-shots too, so isPlaying turns false although three voices exist;
    // UnPause resumes them without creating new ones.
    source_->Pause();
    EXPECT_FALSE(source_->isPlaying());
    source_->UnPause();
    EXPECT_EQ(backend_->ActiveVoices().size(), 3u);
    driver_.Step(11);  // the one-shots of 1 s end, the clip of 2 s plays on
    EXPECT_EQ(backend_->ActiveVoices().size(), 1u);
    EXPECT_TRUE(source_->isPlaying());

    source_->PlayOneShot(&second_);
    source_->Stop();
    EXPECT_TRUE(backend_->ActiveVoices().empty());
    source_->PlayOneShot(nullptr);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndReachesPlayingVoices) {
    struct Case {
        float set;
        float expected;
    };
    // Values are held within 0 to 1, and NaN becomes 0 rather than reaching the backend. The last
    // row leaves the volume at 0.5, on which the mute checks below depend.
    const Case cases[] = {
        {0.3f, 0.3f},
        {-1.0f, 0.0f},
        {2.0f, 1.0f},
        {1.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {0.5f, 0.5f},
    };
    source_->clip(&music_);
    source_->loop(true);
    source_->Play();
    source_->PlayOneShot(&music_, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        source_->volume(c.set);
        EXPECT_EQ(source_->volume(), c.expected);
        const std::vector<float> volumes = VoiceVolumes();
        ASSERT_EQ(volumes.size(), 2u);
        // The oldest voice comes first: the clip at the full source volume, then the one-shot at
        // half of it.
        EXPECT_NEAR(volumes[0], c.expected, 1e-6);
        EXPECT_NEAR(volumes[1], c.expected * 0.5f, 1e-6);
    }

    source_->mute(true);
    EXPECT_EQ(VoiceVolumes(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(source_->isPlaying());
    source_->Play();  // a muted source starts silent too
    EXPECT_EQ(VoiceVolumes(), (std::vector<float>{0.0f, 0.0f}));
    source_->mute(false);
    // Play replaced the clip's voice, so the one-shot is now the older one and is listed first:
    // 0.5 * 0.5 = 0.25, then the clip at 0.5.
    EXPECT_EQ(VoiceVolumes(), (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWheneverTheSourceIsEnabled) {
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    AudioSource* quiet = nullptr;
    {
        // New components are held back until this scope closes, so the clip and playOnAwake are in
        // place when the source is first enabled.
        SceneBuild build(scene_);
        object = scene_.CreateObject("Music");
        source = object->AddComponent<AudioSource>();
        source->clip(&music_);
        source->loop(true);
        source->playOnAwake(true);
        quiet = scene_.CreateObject("Quiet")->AddComponent<AudioSource>();
        quiet->clip(&music_);
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    ASSERT_EQ(backend_->ActiveVoices().size(), 1u);
    EXPECT_TRUE(backend_->Voice(backend_->ActiveVoices()[0])->loop);

    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend_->ActiveVoices().empty());
    // The start repeats with every activation, not just the first, and needs no call to Play.
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    source->enabled(false);
    EXPECT_TRUE(backend_->ActiveVoices().empty());
}

TEST_F(AudioTest, ADisabledSourcePlaysNothingAndADestroyedOneFallsSilent) {
    source_->clip(&music_);
    source_->enabled(false);
    {
        CaptureLog capture;
        source_->Play();
        source_->PlayOneShot(&second_);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    }
    EXPECT_TRUE(backend_->ActiveVoices().empty());

    source_->enabled(true);
    source_->loop(true);
    source_->Play();
    source_->PlayOneShot(&second_);
    // Destruction is carried out in the next step, after which object_ and source_ must not be
    // used. The looping clip and the 1 s one-shot could not have ended by themselves within 0.1 s.
    scene_.Destroy(object_);
    driver_.Step();
    EXPECT_TRUE(backend_->ActiveVoices().empty());
}

TEST_F(AudioTest, AnotherClipStopsTheCurrentOneButNotTheOneShots) {
    source_->clip(&music_);
    source_->loop(true);
    source_->Play();
    source_->PlayOneShot(&second_);
    source_->clip(&second_);
    // The voice left is the one-shot. The newly assigned clip does not start by itself; it needs
    // the Play below, which brings the count to two.
    EXPECT_EQ(backend_->ActiveVoices().size(), 1u);
    EXPECT_EQ(backend_->Voice(backend_->ActiveVoices()[0])->clip, &second_);
    source_->clip(&second_);  // the same clip again changes nothing
    source_->Play();
    EXPECT_EQ(backend_->ActiveVoices().size(), 2u);
}

TEST_F(AudioTest, ACopyKeepsTheSettingsButNotTheVoices) {
    source_->clip(&music_);
    source_->volume(0.25f);
    source_->loop(true);
    source_->Play();
    GameObject* copy = scene_.Instantiate(*object_);
    AudioSource* other = copy->GetComponent<AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->clip(), &music_);
    EXPECT_EQ(other->volume(), 0.25f);
    EXPECT_TRUE(other->loop());
    EXPECT_FALSE(other->isPlaying());
    other->Stop();  // must not stop the original's voice
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioTest, ReplacingTheBackendLeavesSourcesWithoutVoices) {
    source_->clip(&music_);
    source_->loop(true);
    source_->Play();
    auto replacement = std::make_unique<NullAudioBackend>();
    NullAudioBackend* fresh = replacement.get();
    // The old backend is gone from here on and backend_ with it, so only fresh may be read.
    Audio::SetBackend(std::move(replacement));
    EXPECT_FALSE(source_->isPlaying());
    source_->Stop();
    EXPECT_TRUE(fresh->calls().empty());  // no stale voice ids reach the new backend
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioTest, VoicesSurviveAClockReset) {
    source_->clip(&music_);
    source_->Play();
    driver_.Step(15);
    EXPECT_NEAR(source_->time(), 1.5f, 1e-4);
    // Playback must neither jump nor restart when the clock goes back to zero: 1.5 s plus four
    // steps is 1.9 s, and two more pass the end at 2 s.
    Time::Reset();
    driver_.Step(4);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_NEAR(source_->time(), 1.9f, 1e-4);
    driver_.Step(2);
    EXPECT_FALSE(source_->isPlaying());
}

}  // namespace
