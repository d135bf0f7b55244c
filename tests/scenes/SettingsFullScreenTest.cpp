#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSteps.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/FullScreenSwitch.h"
#include "scenes/GameSceneBuilder.h"

using namespace ZoneControl::Scenes;

namespace {

// The game's settings open at a window shape, with or without a frontend that can fill the
// screen; the frontend's state is put back afterwards.
class Settings {
public:
    Settings(bool available, int width = 1080, int height = 1920) {
        Platform::Screen::SetFullScreenAvailable(available);
        Platform::Screen::SetFullScreen(false);
        Platform::Screen::TakeFullScreenRequest();
        Platform::Screen::SetSize(width, height);
        Platform::Time::Reset();
        store.SetInt("GDPR_Accepted", 1);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
        SceneSteps::Press(scene, "SettingsButton");
        shown = SceneSteps::StepUntilShown(driver, game, "SettingsScreen");
    }
    ~Settings() {
        Platform::Screen::SetFullScreenAvailable(false);
        Platform::Screen::SetFullScreen(false);
        Platform::Screen::TakeFullScreenRequest();
        Platform::Screen::SetSize(1080, 1920);
    }

    Platform::GameObject* Part(const std::string& name) const {
        return scene.Find("SettingsScreen")->FindChild(name);
    }
    Platform::Rect Box(const std::string& name) const {
        return Part(name)->GetComponent<Platform::RectTransform>()->ScreenRect();
    }
    // Whether the switch shows "on" (its "On" button stands, tapped to turn it off).
    bool SwitchShowsOn() const { return Part("FullScreenSwitch")->FindChild("On")->activeSelf(); }
    void TapSwitch() {
        Platform::GameObject* toggle = Part("FullScreenSwitch");
        toggle->FindChild(SwitchShowsOn() ? "On" : "Off")
            ->GetComponent<Platform::Button>()
            ->Press();
        driver.Step(1);
    }

    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.05f};
    bool shown = false;
};

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The distance from the middle of one row's part down to the next one's, in screen pixels.
float Gap(const Platform::Rect& upper, const Platform::Rect& lower) {
    return (lower.y + lower.height * 0.5f) - (upper.y + upper.height * 0.5f);
}

}  // namespace

// The row is there only where the frontend can fill the screen; without it the rows close up,
// the privacy pair one row under the frame rate as the frame rate is under the music.
TEST(SettingsFullScreenTest, TheRowShowsOnlyWhereTheFrontendOffersFullScreen) {
    for (const bool available : {false, true}) {
        Settings run(available);
        ASSERT_TRUE(run.shown);
        EXPECT_EQ(run.Part("FullScreenSwitch")->activeInHierarchy(), available) << available;
        EXPECT_EQ(run.Part("FullScreenLabel")->activeInHierarchy(), available) << available;
        const float step = Gap(run.Box("MusicVolumeSlider"), run.Box("FrameRateSwitch"));
        const std::string above = available ? "FullScreenSwitch" : "FrameRateSwitch";
        EXPECT_NEAR(Gap(run.Box(above), run.Box("PrivacyButton")), step, 0.5f) << available;
        if (available) {
            EXPECT_NEAR(Gap(run.Box("FrameRateSwitch"), run.Box("FullScreenSwitch")), step, 0.5f);
        }
    }
}

// The frontend offers full screen after the scene was built (a browser tells at its first
// frame): the row comes in, and goes again when the offer does.
TEST(SettingsFullScreenTest, TheRowFollowsTheOfferWhileTheScreenShows) {
    Settings run(false);
    ASSERT_TRUE(run.shown);
    Platform::Screen::SetFullScreenAvailable(true);
    run.driver.Step(1);
    EXPECT_TRUE(run.Part("FullScreenSwitch")->activeInHierarchy());
    Platform::Screen::SetFullScreenAvailable(false);
    run.driver.Step(1);
    EXPECT_FALSE(run.Part("FullScreenSwitch")->activeInHierarchy());
}

// With the row shown, the longest list fits every window shape: each row's parts lie on the
// screen and clear of every other's.
TEST(SettingsFullScreenTest, TheLongestListFitsEveryWindowShape) {
    struct Shape {
        int width;
        int height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{1170, 2532}, Shape{1280, 720},
                              Shape{2532, 1170}, Shape{1080, 2400}}) {
        Settings run(true, shape.width, shape.height);
        ASSERT_TRUE(run.shown);
        const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        std::vector<Platform::GameObject*> parts;
        for (Platform::GameObject* child : run.Part("Title")->parent()->children()) {
            if (child->activeSelf() && child->GetComponent<Platform::RectTransform>()) {
                parts.push_back(child);
            }
        }
        ASSERT_GT(parts.size(), 25u) << at;
        const auto box = [](const Platform::GameObject* object) {
            return object->GetComponent<Platform::RectTransform>()->ScreenRect();
        };
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Platform::Rect r = box(parts[i]);
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f &&
                        r.x + r.width <= static_cast<float>(shape.width) + 0.5f &&
                        r.y + r.height <= static_cast<float>(shape.height) + 0.5f)
                << at << ": " << parts[i]->name() << " leaves the screen";
            for (std::size_t k = i + 1; k < parts.size(); ++k) {
                EXPECT_FALSE(Overlap(r, box(parts[k])))
                    << at << ": " << parts[i]->name() << " and " << parts[k]->name();
            }
        }
    }
}

// A tap asks the frontend for the change and shows it; the switch then shows what the window
// does: the change when it comes, the window unchanged once a refused request has had time to
// be answered, and a change made outside the game.
TEST(SettingsFullScreenTest, TogglingAsksForTheChangeAndTheSwitchShowsTheOutcome) {
    Settings run(true);
    ASSERT_TRUE(run.shown);
    EXPECT_FALSE(run.SwitchShowsOn());  // the window does not fill the screen yet

    run.TapSwitch();
    EXPECT_EQ(Platform::Screen::TakeFullScreenRequest(), 1);
    EXPECT_TRUE(run.SwitchShowsOn());
    Platform::Screen::SetFullScreen(true);  // the frontend follows
    run.driver.StepSeconds(FullScreenSwitch::kAnswerSeconds + 0.2f);
    EXPECT_TRUE(run.SwitchShowsOn());

    run.TapSwitch();
    EXPECT_EQ(Platform::Screen::TakeFullScreenRequest(), 0);
    EXPECT_FALSE(run.SwitchShowsOn());
    // The frontend refuses: the window still fills the screen, and the switch says so.
    run.driver.StepSeconds(FullScreenSwitch::kAnswerSeconds + 0.2f);
    EXPECT_TRUE(run.SwitchShowsOn());
    EXPECT_EQ(Platform::Screen::TakeFullScreenRequest(), -1);  // asked once

    Platform::Screen::SetFullScreen(false);  // left with the browser's Escape
    run.driver.Step(1);
    EXPECT_FALSE(run.SwitchShowsOn());
}

// Opened while the window fills the screen, the switch shows it at once.
TEST(SettingsFullScreenTest, TheSwitchShowsTheWindowAsTheScreenOpens) {
    Settings run(true);
    ASSERT_TRUE(run.shown);
    SceneSteps::Press(run.scene, "BackButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "MenuScreen"));
    Platform::Screen::SetFullScreen(true);
    SceneSteps::Press(run.scene, "SettingsButton");
    ASSERT_TRUE(SceneSteps::StepUntilShown(run.driver, run.game, "SettingsScreen"));
    EXPECT_TRUE(run.SwitchShowsOn());
}
