#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/State.h"
#include "core/StateManager.h"
#include "core/States.h"
#include "core/settings/FrameRateSetting.h"
#include "frontend/sdl/ShellScene.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "scenes/ShellLinks.h"

namespace ShellTest {
namespace {

using Orvel::Core::FrameRateSetting;
using Orvel::Core::States;

Platform::Slider* SliderOf(ShellScene& run, const std::string& name) {
    return run.Element(name)->GetComponent<Platform::Slider>();
}

// The menu has its piece, a match its own, the pause holds the match's where it is and the
// finish screen is quiet; back in the menu its piece plays again.
TEST(ShellSceneTest, TheMusicFollowsTheMenuTheMatchAndThePause) {
    Platform::CaptureLog log;  // walled-in bots report it
    Platform::MemoryPreferenceStore store;
    store.SetInt("savedMapSize", 0);
    store.SetInt("savedTotal", 2);
    store.SetInt("savedSplit", 0);
    store.SetInt("configDelays", 0);
    store.SetInt("configAnimations", 0);
    ShellScene run(store);
    ASSERT_NE(run.Music("MenuMusic"), nullptr);
    ASSERT_NE(run.Music("MatchMusic"), nullptr);
    EXPECT_TRUE(run.Music("MenuMusic")->loop());
    EXPECT_TRUE(run.Playing("MenuMusic"));
    EXPECT_FALSE(run.Playing("MatchMusic"));

    run.Press("CustomGameButton");
    ASSERT_TRUE(run.Shown("ConfigScreen"));
    EXPECT_TRUE(run.Playing("MenuMusic"));  // the set-up belongs to the menus
    run.Press("StartButton");
    ASSERT_TRUE(run.Shown("MatchScreen"));
    EXPECT_FALSE(run.Playing("MenuMusic"));
    EXPECT_TRUE(run.Playing("MatchMusic"));

    const auto plays = [&] {
        int count = 0;
        for (const auto& call : run.backend().calls()) {
            count += call.kind == Platform::NullAudioBackend::CallKind::Play &&
                             call.clip == run.game.sounds->Item("MatchMusic")->audioClip
                         ? 1
                         : 0;
        }
        return count;
    };
    const int started = plays();
    run.Press("PauseButton");
    ASSERT_TRUE(run.Shown("PausePopup"));
    EXPECT_FALSE(run.Playing("MatchMusic"));
    run.Press("ResumeButton");
    EXPECT_TRUE(run.Playing("MatchMusic"));
    EXPECT_EQ(plays(), started);  // resumed, not started over

    ASSERT_TRUE(run.driver.StepUntil(
        [&] {
            return run.game.states->currentState &&
                   run.game.states->currentState->state == States::Finish;
        },
        20000));
    EXPECT_FALSE(run.Playing("MatchMusic"));
    EXPECT_FALSE(run.Playing("MenuMusic"));
    run.game.states->ChangeState(States::MainMenu);
    run.driver.Step(1);
    EXPECT_TRUE(run.Playing("MenuMusic"));
}

// The music's slider moves the music alone, and both volumes are there on the next start.
TEST(ShellSceneTest, TheMusicVolumeIsItsOwnAndKept) {
    Platform::MemoryPreferenceStore store;
    {
        ShellScene run(store);
        run.Press("SettingsButton");
        ASSERT_TRUE(run.Shown("SettingsScreen"));
        SliderOf(run, "MusicVolumeSlider")->value(2);
        EXPECT_FLOAT_EQ(SoundController::musicVolume(), 0.2f);
        EXPECT_FLOAT_EQ(SoundController::soundVolume(), SoundController::kDefaultVolume);
        EXPECT_FLOAT_EQ(run.Music("MenuMusic")->volume(), 0.2f);
        SliderOf(run, "SoundVolumeSlider")->value(9);
        EXPECT_FLOAT_EQ(SoundController::musicVolume(), 0.2f);
        EXPECT_FLOAT_EQ(run.Music("MenuMusic")->volume(), 0.2f);
    }
    ShellScene again(store);
    EXPECT_FLOAT_EQ(SliderOf(again, "MusicVolumeSlider")->value(), 2.0f);
    EXPECT_FLOAT_EQ(SliderOf(again, "SoundVolumeSlider")->value(), 9.0f);
    EXPECT_FLOAT_EQ(again.Music("MenuMusic")->volume(), 0.2f);
}

// The settings' choice is kept, and the frame loop's target follows it at once and from the
// next start on.
TEST(ShellSceneTest, TheFrameRateChoiceIsAppliedAndKept) {
    Platform::MemoryPreferenceStore store;
    {
        ShellScene run(store);
        EXPECT_EQ(Platform::Time::targetFrameRate(), 60);
        run.Press("SettingsButton");
        ASSERT_TRUE(run.Shown("SettingsScreen"));
        run.Press("On", "FrameRateSwitch");
        EXPECT_EQ(Platform::Time::targetFrameRate(), 30);
        EXPECT_EQ(store.GetInt("FrameRate", 0), 30);
    }
    ShellScene again(store);
    EXPECT_EQ(Platform::Time::targetFrameRate(), 30);
    EXPECT_TRUE(again.Element("FrameRateSwitch")->FindChild("Off")->activeSelf());
    again.Press("SettingsButton");
    ASSERT_TRUE(again.Shown("SettingsScreen"));
    again.Press("Off", "FrameRateSwitch");
    EXPECT_EQ(Platform::Time::targetFrameRate(), 60);
}

// A damaged stored volume or frame rate reads as its default, with one warning line.
TEST(ShellSceneTest, DamagedStoredShellSettingsReadAsDefaults) {
    struct Case {
        const char* key;
        float stored;
        const char* slider;  // null for the frame rate
    };
    const std::vector<Case> cases{
        {"MusicVolume", std::numeric_limits<float>::quiet_NaN(), "MusicVolumeSlider"},
        {"SoundVolume", std::numeric_limits<float>::quiet_NaN(), "SoundVolumeSlider"},
        {"FrameRate", 45.0f, nullptr},
    };
    for (const Case& c : cases) {
        Platform::CaptureLog log;
        Platform::MemoryPreferenceStore store;
        if (c.slider) {
            store.SetFloat(c.key, c.stored);
        } else {
            store.SetInt(c.key, static_cast<int>(c.stored));
        }
        ShellScene run(store);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u) << c.key;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u) << c.key;
        if (c.slider) {
            EXPECT_FLOAT_EQ(SliderOf(run, c.slider)->value(), 5.0f) << c.key;
        } else {
            EXPECT_EQ(Platform::Time::targetFrameRate(), FrameRateSetting::kDefault);
            EXPECT_TRUE(run.Element("FrameRateSwitch")->FindChild("On")->activeSelf());
        }
    }
}

// The privacy policy opens through the link opener, at the build's address, and nothing
// else is opened.
TEST(ShellSceneTest, ThePolicyLinkOpensThePrivacyPolicy) {
    std::vector<std::string> opened;
    Platform::Application::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Platform::MemoryPreferenceStore store;
    {
        ShellScene run(store);
        run.Press("SettingsButton");
        ASSERT_TRUE(run.Shown("SettingsScreen"));
        EXPECT_TRUE(opened.empty());
        run.Press("PolicyButton");
    }
    Platform::Application::SetUrlOpenerForTests(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{ZoneControl::Scenes::kPrivacyPolicyUrl});
}

}  // namespace
}  // namespace ShellTest
