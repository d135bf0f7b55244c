/*
 * Exercises SoundController from stored master volumes to the voices the backend ends up with. A
 * test fills the preference store first if it needs volumes, makes sources and records, and then
 * creates the controller, which copies the volumes and prepares the sources. It then plays, pauses
 * or stops by key and compares the active voices, the recorded calls or the captured log with what
 * is expected. Time moves only when the driver is stepped, so sounds started without a step
 * between them overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace SoundTest {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

// One record played through the controller under the given stored master volumes.
struct VolumeCase {
    const char* name;
    Type type;
    float recordVolume;
    // An empty optional leaves the key absent from the store, which is a different case from
    // storing 0.
    std::optional<float> storedMusic;
    std::optional<float> storedSound;
    // Record volume times the master for its type, for example 0.8 * 0.5 = 0.4 for music.
    float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundVolumeTest : public SoundFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, OneShotPlaysAtTheEffectiveVolume) {
    const VolumeCase& c = GetParam();
    // Written before the controller exists, because creation already reads the stored volumes.
    if (c.storedMusic) {
        store_->SetFloat("MusicVolume", *c.storedMusic);
    }
    if (c.storedSound) {
        store_->SetFloat("SoundVolume", *c.storedSound);
    }
    // Taken after the test's own writes, so a difference at the end can come only from creating
    // the controller or playing.
    const int saves = store_->SaveCount();
    CaptureLog log;
    Platform::AudioSource* common = Source("Common");
    SoundController* controller =
        Controller({Record("Key", c.type, c.recordVolume, &click)}, common);

    EXPECT_FLOAT_EQ(controller->sounds[0].GetVolume(), c.expected);
    controller->Play("Key");
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].volume, c.expected);
    EXPECT_FALSE(Voices()[0].loop);
    // Reading a damaged value does not repair or create it.
    EXPECT_EQ(store_->SaveCount(), saves);
    // Catches a default being written back: where no music volume was stored, the key must still
    // be absent.
    EXPECT_EQ(store_->HasKey("MusicVolume"), c.storedMusic.has_value());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The masters are limited to 0..1 before they scale the record: 7 counts as 1 and gives 0.8 * 1 =
// 0.8, while -3 counts as 0. A missing value and NaN both count as 0.5. The first two cases store
// different values for music and sound, so reading the wrong key would change the result. The last
// has both masters at full, so its silence comes from the type alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundVolumeTest,
    ::testing::Values(
        VolumeCase{"MusicScaledByStoredMusic", Type::music, 0.8f, 0.5f, 0.9f, 0.4f},
        VolumeCase{"SoundScaledByStoredSound", Type::sound, 0.5f, 0.1f, 0.6f, 0.3f},
        VolumeCase{"NothingStoredUsesHalf", Type::sound, 1.0f, std::nullopt, std::nullopt, 0.5f},
        VolumeCase{"StoredAboveOneIsFull", Type::music, 0.8f, 7.0f, std::nullopt, 0.8f},
        VolumeCase{"StoredNegativeIsSilent", Type::sound, 1.0f, std::nullopt, -3.0f, 0.0f},
        VolumeCase{"StoredNaNIsHalf", Type::sound, 1.0f, std::nullopt, kNaN, 0.5f},
        VolumeCase{"UnknownTypeIsSilent", static_cast<Type>(5), 1.0f, 1.0f, 1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

using SoundControllerTest = SoundFixture;

TEST_F(SoundControllerTest, MasterVolumesAreStoredApartAndSavedAtOnce) {
    // No controller exists in this test: the static accessors work on the current store directly.
    SoundController::musicVolume(0.3f);
    EXPECT_FLOAT_EQ(store_->GetFloat("MusicVolume", -1.0f), 0.3f);
    EXPECT_FALSE(store_->HasKey("SoundVolume"));
    EXPECT_FALSE(store_->HasUnsavedChanges());
    // Nothing was stored for sound, so the getter gives its 0.5 default rather than the music
    // value.
    EXPECT_FLOAT_EQ(SoundController::soundVolume(), 0.5f);

    // A slider gone wrong must not store a value that makes later reads louder than full.
    SoundController::soundVolume(1.5f);
    SoundController::musicVolume(kNaN);
    // 1.5 was stored as 1 and NaN as 0.5. The -1 default lies outside the volume range, so an
    // absent key cannot pass for a stored one.
    EXPECT_FLOAT_EQ(store_->GetFloat("SoundVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(store_->GetFloat("MusicVolume", -1.0f), 0.5f);
    EXPECT_FALSE(store_->HasUnsavedChanges());
}

TEST_F(SoundControllerTest, CreationCopiesStoredVolumesAndStartsMusicMarkedToPlay) {
    store_->SetFloat("MusicVolume", 0.5f);
    store_->SetFloat("SoundVolume", 0.25f);
    // Source sets only the two flags, so the clip that plays must come from the record.
    Platform::AudioSource* musicSource = Source("Music", /*loop=*/true, /*playOnAwake=*/true);
    Platform::AudioSource* rollSource = Source("Roll");
    SoundController* controller =
        Controller({Record("Music", Type::music, 0.8f, &music, musicSource),
                    Record("Roll", Type::sound, 1.0f, &roll, rollSource)},
                   Source("Common"));

    EXPECT_FLOAT_EQ(controller->currentMusicValue, 0.5f);
    EXPECT_FLOAT_EQ(controller->currentSoundValue, 0.25f);
    // Roll is prepared too, with its clip and 1.0 * 0.25 as volume, but stays silent without the
    // play-on-awake flag.
    EXPECT_EQ(rollSource->clip(), &roll);
    EXPECT_FLOAT_EQ(rollSource->volume(), 0.25f);
    EXPECT_FALSE(rollSource->isPlaying());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, &music);
    // 0.8 from the record times the stored 0.5.
    EXPECT_FLOAT_EQ(Voices()[0].volume, 0.4f);
    EXPECT_TRUE(Voices()[0].loop);
}

TEST_F(SoundControllerTest, DamagedStoredVolumeIsReportedOnceOnCreation) {
    store_->SetFloat("MusicVolume", 7.0f);
    CaptureLog log;
    SoundController* controller = Controller({}, nullptr);
    // Comparing the whole list also proves that the warning came once and that no other warning
    // joined it.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "SoundController: stored MusicVolume 7 is out of range, using 1"}));
    // The controller works with the limited value while the store keeps the damaged 7.
    EXPECT_FLOAT_EQ(controller->currentMusicValue, 1.0f);
    EXPECT_FLOAT_EQ(store_->GetFloat("MusicVolume", 0.0f), 7.0f);
}

TEST_F(SoundControllerTest, NewVolumesReachPlayingSourcesOnlyOnReValue) {
    Platform::AudioSource* musicSource = Source("Music", true, true);
    SoundController* controller =
        Controller({Record("Music", Type::music, 1.0f, &music, musicSource)}, Source("Common"));
    ASSERT_EQ(Voices().size(), 1u);

    // Changes the store only; the voice keeps 0.5, the default it started with, until
    // ReValueAllSounds runs.
    SoundController::musicVolume(0.2f);
    EXPECT_FLOAT_EQ(Voices()[0].volume, 0.5f);
    controller->ReValueAllSounds();
    EXPECT_FLOAT_EQ(Voices()[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.2f);
}

TEST_F(SoundControllerTest, MissingKeyLogsAndPlaysOrStopsNothing) {
    Platform::AudioSource* musicSource = Source("Music", true, true);
    SoundController* controller =
        Controller({Record("Music", Type::music, 1.0f, &music, musicSource)}, Source("Common"));
    // Creation has already started the music, so its calls are dropped here and the empty check
    // below covers just the two failed lookups.
    backend_->ClearCalls();
    CaptureLog log;

    // Key lookup is case-sensitive: "music" does not find the "Music" record.
    controller->Play("music");
    controller->Stop("Missing");

    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"SoundController Play Key 'music' not found!",
                                        "SoundController Play Key 'Missing' not found!"}));
    EXPECT_TRUE(backend_->calls().empty());
    EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(SoundControllerTest, SharedKeyPlaysTheFirstRecord) {
    SoundController* controller = Controller(
        {Record("Tap", Type::sound, 1.0f, &click), Record("Tap", Type::sound, 1.0f, &roll)},
        Source("Common"));
    controller->Play("Tap");
    EXPECT_EQ(Played(), (std::vector<const Platform::AudioClip*>{&click}));
    // The lookup returns a pointer into `sounds`, so changing that vector can leave it dangling.
    EXPECT_EQ((*controller)["Tap"], &controller->sounds[0]);
    EXPECT_EQ(controller->Item("None"), nullptr);
}

TEST_F(SoundControllerTest, RecordWithoutSourcePlaysOneShotsOnTheSharedSource) {
    store_->SetFloat("SoundVolume", 0.5f);
    Platform::AudioSource* common = Source("Common");
    SoundController* controller = Controller(
        {Record("Click", Type::sound, 0.5f, &click), Record("Roll", Type::sound, 1.0f, &roll)},
        common);

    controller->Play("Click");
    // Record 0.5 times master 0.5, set on the shared source itself.
    EXPECT_FLOAT_EQ(common->volume(), 0.25f);
    controller->Play("Click");
    // No time has passed, so the second click sounds over the first instead of replacing it.
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_EQ(Voices()[1].clip, &click);
    EXPECT_FLOAT_EQ(Voices()[1].volume, 0.25f);
    // One-shots hand their clip over per play and leave the source's own clip unset.
    EXPECT_EQ(common->clip(), nullptr);

    // The shared source takes the volume of whatever it plays next.
    controller->Play("Roll");
    EXPECT_FLOAT_EQ(common->volume(), 0.5f);
}

TEST_F(SoundControllerTest, OwnLoopingSourceRestartsWhileOthersPlayOnceEach) {
    Platform::AudioSource* musicSource = Source("Music", /*loop=*/true);
    Platform::AudioSource* rollSource = Source("Roll");
    SoundController* controller =
        Controller({Record("Music", Type::music, 1.0f, &music, musicSource),
                    Record("Roll", Type::sound, 1.0f, &roll, rollSource)},
                   Source("Common"));

    controller->Play("Music");
    // Moves the music to 2 s, so that position 0 below shows a restart and not a voice that simply
    // went on.
    driver.StepSeconds(2.0f);
    controller->Play("Music");
    controller->Play("Roll");
    controller->Play("Roll");

    const auto voices = Voices();
    // One music voice, since the second Play replaced the first, plus two overlapping rolls.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clip, &music);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].position, 0.0f);
    EXPECT_EQ(voices[1].clip, &roll);
    EXPECT_FALSE(voices[1].loop);
    EXPECT_EQ(voices[2].clip, &roll);

    // One-shots end by themselves; the music goes on.
    driver.StepSeconds(1.5f);
    // Both rolls last 1.0 s and 1.5 s have passed.
    EXPECT_FALSE(rollSource->isPlaying());
    EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(SoundControllerTest, PauseAllKeepsOwnSourcesPlaceAndCutsSharedOneShots) {
    Platform::AudioSource* musicSource = Source("Music", true, true);
    Platform::AudioSource* common = Source("Common");
    SoundController* controller =
        Controller({Record("Music", Type::music, 1.0f, &music, musicSource),
                    Record("Click", Type::sound, 1.0f, &click)},
                   common);
    driver.StepSeconds(1.0f);
    controller->Play("Click");
    // The music stands at about 1 s here. After the 3 s step during the pause it must be at the
    // same place, not at 4 s.
    const float before = musicSource->time();

    controller->PauseAll();
    EXPECT_FALSE(musicSource->isPlaying());
    EXPECT_FALSE(common->isPlaying());
    driver.StepSeconds(3.0f);
    // A click during the pause is cut when the game resumes.
    controller->Play("Click");
    controller->UnPauseAll();

    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_FLOAT_EQ(musicSource->time(), before);
    // The click lasts 0.5 s and no time passed after it started, so it was cut by UnPauseAll and
    // did not run out.
    EXPECT_FALSE(common->isPlaying());
}

TEST_F(SoundControllerTest, StopByKeyLeavesSharedSourceAndStopAllStopsEverything) {
    Platform::AudioSource* musicSource = Source("Music", true, true);
    Platform::AudioSource* common = Source("Common");
    SoundController* controller =
        Controller({Record("Music", Type::music, 1.0f, &music, musicSource),
                    Record("Click", Type::sound, 1.0f, &click)},
                   common);
    controller->Play("Click");

    // A record without its own source has nothing of its own to stop; stopping the shared source
    // would also cut other records' one-shots.
    controller->Stop("Click");
    EXPECT_TRUE(common->isPlaying());
    controller->Stop("Music");
    EXPECT_FALSE(musicSource->isPlaying());

    // Restarts the music so that StopAll has a voice on an own source and one on the shared source
    // to end.
    controller->Play("Music");
    controller->StopAll();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundControllerTest, PlayGoesThroughTheSceneInstance) {
    SoundController* first =
        Controller({Record("Click", Type::sound, 1.0f, &click)}, Source("Common"));
    SoundController* second = Controller({}, nullptr);
    // Set explicitly, so the test does not depend on which controller creation left as the
    // instance.
    SoundController::instance(first);
    CaptureLog log;
    // `second` has no records, so the click can come only from the list of `first`; a lookup in
    // its own list would log a missing key.
    second->Play("Click");
    EXPECT_EQ(Played(), (std::vector<const Platform::AudioClip*>{&click}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundControllerTest, DestroyedSourcesCountAsMissing) {
    Platform::AudioSource* musicSource = Source("Music", true);
    Platform::AudioSource* common = Source("Common");
    SoundController* controller =
        Controller({Record("Music", Type::music, 1.0f, &music, musicSource),
                    Record("Click", Type::sound, 1.0f, &click)},
                   common);
    // The records and commonSource still refer to these sources afterwards. Each call below has to
    // treat such a reference as empty; with the shared source gone too, no record has anywhere to
    // play.
    scene.Destroy(musicSource->gameObject());
    scene.Destroy(common->gameObject());
    scene.FlushDestroyed();
    // Cleared after the flush, so that calls made while the sources were being destroyed do not
    // count.
    backend_->ClearCalls();

    controller->Play("Music");
    controller->Play("Click");
    controller->PauseAll();
    controller->UnPauseAll();
    controller->StopAll();
    controller->ReValueAllSounds();
    EXPECT_TRUE(backend_->calls().empty());
}

TEST_F(SoundControllerTest, ShippedSoundsLoadAndPlayByKey) {
    const std::vector<std::string> keys = {"Click", "Place", "Roll", "Skip", "Finish"};
    std::vector<Sound> records;
    std::vector<const Platform::AudioClip*> clips;
    for (const std::string& key : keys) {
        // Uses the real sound files, unlike the other tests, whose clips are made up in the
        // fixture.
        const Platform::AudioClip* clip = Platform::Resources::LoadAudioClip("Sounds/" + key);
        // Must stop the test on null, because the next line reads the clip's length.
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_GT(clip->length, 0.0f) << key;
        records.push_back(Record(key, Type::sound, 1.0f, clip));
        clips.push_back(clip);
    }
    SoundController* controller = Controller(records, Source("Common"));
    for (const std::string& key : keys) {
        controller->Play(key);
    }
    // Compares order as well as content: one play per key, in the order of `keys`.
    EXPECT_EQ(Played(), clips);
}

}  // namespace
}  // namespace SoundTest
