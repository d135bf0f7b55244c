/*
 * Draws two screens at each window case's size and language, then checks the laid-out boxes and
 * the drawn texts. The settings test goes through a GameWindow and reaches its screen by a tap, as
 * a player would. The loading test builds its own runtime, target, renderer and scene, so that it
 * can stop at the frame where loading is done. That second path sets process-wide state by hand
 * (preference store, localization, time, screen size) before the scene is built, and clears the
 * store and localization at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameWindowFixture.h"
#include "SdlTestSupport.h"
#include "TextChecks.h"
#include "core/localization/LocalizationManager.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/ShellLoading.h"

namespace ZoneControl::Frontend::Sdl::Testing::Shell {
namespace {

using Orvel::Core::LocalizationSystem::LocalizationManager;

class ShellRenderTest : public ::testing::TestWithParam<WindowCase> {};

// The settings with every row, music volume and frame rate among them: each text drawn whole
// inside its box with a glyph for every letter, and every row on the screen.
TEST_P(ShellRenderTest, TheSettingsScreenDrawsEveryTextWholeInItsBox) {
    const WindowCase& c = GetParam();
    GameWindow window(c.width, c.height, 5, [&c](Platform::PreferenceStore& store) {
        store.SetString("currentLang", c.language);
        store.SetInt("GDPR_Accepted", 1);
        // Worn, the theme with the longest name ("Песочная") fills its chooser.
        store.SetInt("ThemeSand", 1);
        store.SetInt("themeID", 2);
    });
    ASSERT_TRUE(window.ok()) << window.error();
    window.Frame();
    ASSERT_TRUE(window.Tap("SettingsButton"));
    ASSERT_TRUE(ScreenShown(window, "SettingsScreen"));
    window.Frame();
    Platform::GameObject* screen = window.scene().Find("SettingsScreen");
    ASSERT_NE(screen, nullptr);
    ExpectTextsDrawnWhole(window.renderer(), *screen);
    // The limits have no tolerance: in a window 390 wide, a row at x 20 may be at most 370 wide.
    // The row's name is added to each message because the loop goes on after a failed EXPECT.
    for (const char* row : {"MusicVolumeSlider", "SoundVolumeSlider", "FrameRateSwitch",
                            "PolicyButton", "BackButton"}) {
        const Platform::Rect box =
            window.scene().Find(row)->GetComponent<Platform::RectTransform>()->ScreenRect();
        EXPECT_GE(box.x, 0.0f) << row;
        EXPECT_GE(box.y, 0.0f) << row;
        EXPECT_LE(box.x + box.width, static_cast<float>(c.width)) << row;
        EXPECT_LE(box.y + box.height, static_cast<float>(c.height)) << row;
    }
    // Reached after failed EXPECTs, which let the test run on; a failed ASSERT in this body
    // returns before any picture is saved.
    if (HasFailure()) {
        SaveFailedPicture(window.target());
    }
}

// The loading screen once its steps are done, before it hands over: the title and the
// "Loading" line drawn whole, the bar full and inside the window.
TEST_P(ShellRenderTest, TheLoadingScreenDrawsItsTextsWholeAndItsBarFull) {
    const WindowCase& c = GetParam();
    SdlRuntime::UseHeadlessDrivers();
    SdlRuntime runtime(0);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    auto store = std::make_unique<Platform::MemoryPreferenceStore>();
    store->SetString("currentLang", c.language);
    Platform::PreferenceStore::SetCurrent(std::move(store));
    LocalizationManager::Reset();
    Platform::Time::Reset();
    Platform::Screen::SetSize(c.width, c.height);
    OffscreenTarget target(c.width, c.height);
    ASSERT_TRUE(target.ok());
    {
        Renderer renderer(target.renderer());
        Platform::Scene scene;
        Scenes::ShellLoading* loading = nullptr;
        {
            Platform::SceneBuild build(scene);
            loading = Scenes::ShellLoading::Build(scene, 0);
        }
        // At most 20 frames of 1/60 s, a third of a second of game time. The loop also ends at the
        // cap, so done() is asserted afterwards.
        for (int frame = 0; frame < 20 && !loading->done(); ++frame) {
            Platform::Time::BeginFrame(1.0f / 60.0f);
            scene.RunFrame();
            renderer.Render(scene);
        }
        ASSERT_TRUE(loading->done());
        EXPECT_EQ(loading->progress(), 1.0f);
        EXPECT_EQ(loading->label->text, LocalizationManager::Localize("Common/Loading"));
        ExpectTextsDrawnWhole(renderer, *scene.Find("LoadingScreen"));
        const Platform::Rect bar =
            scene.Find("ProgressBar")->GetComponent<Platform::RectTransform>()->ScreenRect();
        const Platform::Rect fill =
            scene.Find("Fill")->GetComponent<Platform::RectTransform>()->ScreenRect();
        // One pixel of slack: a bar 300 wide accepts a fill from 299 to 301.
        EXPECT_NEAR(fill.width, bar.width, 1.0f);
        EXPECT_GE(bar.x, 0.0f);
        EXPECT_LE(bar.x + bar.width, static_cast<float>(c.width));
        if (HasFailure()) {
            SaveFailedPicture(target);
        }
    }
    LocalizationManager::Reset();
    Platform::PreferenceStore::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellRenderTest, WindowCases(), WindowCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing::Shell
