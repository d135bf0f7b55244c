#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FixtureScene.h"
#include "frontend/sdl/SdlApp.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenEngine.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// The real frame loop in a window of SDL's dummy video driver; every sleep is recorded and
// handed to the test, which may act, sleep for real or end the run.
class SleepProbe : public SdlApp {
public:
    struct Sleep {
        double seconds;
        std::int64_t framesRun;
        std::int64_t framesPresented;
    };

    using SdlApp::SdlApp;

    std::function<void(SleepProbe&)> onSleep;
    std::vector<Sleep> sleeps;

    void SleepForReal(double seconds) { SdlApp::WaitForEvent(seconds); }

protected:
    void WaitForEvent(double seconds) override {
        sleeps.push_back({seconds, framesRun(), framesPresented()});
        // A loop that never ends its run fails the test instead of hanging it.
        if (sleeps.size() > 100) {
            Quit();
            return;
        }
        onSleep(*this);
    }
};

// Notes the frame in which the primary button went down and turns the camera's background
// red then, and runs a timed step that moves the camera.
class Watcher : public Platform::Component {
public:
    const SleepProbe* app = nullptr;
    Platform::Camera* camera = nullptr;
    std::optional<std::int64_t> pressedInFrame;
    std::optional<std::int64_t> stepInFrame;
    bool tweenDone = false;

    Platform::Sequence MoveLater(float seconds) {
        co_await Platform::Wait::Seconds{seconds};
        stepInFrame = app->framesRun() + 1;
        Platform::GameObject* moved = camera->gameObject();
        gameObject()
            ->scene()
            ->tweens()
            .Move(moved, moved->localPosition + Platform::Vec3{1.0f, 0.0f, 0.0f}, 0.1f)
            .OnComplete([this] { tweenDone = true; });
    }

protected:
    void Update() override {
        if (Platform::Input::GetMouseButtonDown(Platform::Input::kPrimaryButton)) {
            pressedInFrame = app->framesRun() + 1;
            camera->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
        }
    }
};

class IdleFrameTest : public ::testing::Test {
protected:
    IdleFrameTest() {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        oldDriver_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Platform::Input::Reset();
        Platform::Time::Reset();
        options_.windowWidth = 64;
        options_.windowHeight = 96;
        options_.audio = false;
        watcher = scene.CreateObject("Watcher")->AddComponent<Watcher>();
        watcher->camera = &board.camera();
        board.Fill(Layer::Map, board.MakeTile("back", {0.5f, 0.5f, 0.5f, 1.0f}));
    }
    ~IdleFrameTest() override {
        if (oldDriver_) {
            setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        Platform::Input::Reset();
        Platform::Time::Reset();
    }

    SdlAppOptions options_;
    Platform::Scene scene;
    BoardFixture board{scene, 2, 64, 96};
    Watcher* watcher = nullptr;

private:
    std::optional<std::string> oldDriver_;
};

TEST_F(IdleFrameTest, AnIdleScenePresentsNothingAndAPointerEventWakesItAtOnce) {
    SleepProbe app(options_);
    ASSERT_TRUE(app.Open());
    watcher->app = &app;
    app.onSleep = [](SleepProbe& probe) {
        if (probe.sleeps.size() == 3) {
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            press.button.state = SDL_PRESSED;
            press.button.x = 10;
            press.button.y = 10;
            SDL_PushEvent(&press);
            // An event already waiting ends the sleep at once.
            probe.SleepForReal(60.0);
        } else if (probe.sleeps.size() == 4) {
            probe.Quit();
        }
    };
    EXPECT_EQ(app.Run(scene), 0);

    ASSERT_GE(app.sleeps.size(), 4u);
    const auto& s = app.sleeps;
    // Nothing is due in this scene: the loop sleeps as long as it may.
    EXPECT_GT(s[0].seconds, 0.0);
    EXPECT_LE(s[0].seconds, 0.2);
    // Idle frames between sleeps run the scene but present nothing.
    for (int i : {1, 2}) {
        EXPECT_EQ(s[i].framesRun, s[i - 1].framesRun + 1);
        EXPECT_EQ(s[i].framesPresented, s[i - 1].framesPresented);
    }
    // The press reaches the very next frame, which is presented; the one after it draws the
    // same, is not presented, and the loop sleeps again.
    EXPECT_EQ(watcher->pressedInFrame, s[2].framesRun + 1);
    EXPECT_EQ(s[3].framesRun, s[2].framesRun + 2);
    EXPECT_EQ(s[3].framesPresented, s[2].framesPresented + 1);
}

TEST_F(IdleFrameTest, ATimedStepWakesTheLoopAndItsTweenIsDrawnEveryFrame) {
    watcher->StartSequence(watcher->MoveLater(0.15f));
    SleepProbe app(options_);
    ASSERT_TRUE(app.Open());
    watcher->app = &app;
    bool sleptWhileTweening = false;
    app.onSleep = [&](SleepProbe& probe) {
        sleptWhileTweening = sleptWhileTweening || scene.tweens().count() > 0;
        if (watcher->tweenDone) {
            probe.Quit();
        } else {
            probe.SleepForReal(probe.sleeps.back().seconds);
        }
    };
    EXPECT_EQ(app.Run(scene), 0);

    ASSERT_TRUE(watcher->tweenDone);
    EXPECT_FALSE(sleptWhileTweening);
    // The first sleep lasts until the step, not the longest idle sleep.
    ASSERT_FALSE(app.sleeps.empty());
    EXPECT_LE(app.sleeps.front().seconds, 0.15);
    // From the last sleep before the step to the end, every frame was presented but the one
    // after the tween ended, which drew the same as its last.
    ASSERT_TRUE(watcher->stepInFrame.has_value());
    const SleepProbe::Sleep* before = nullptr;
    for (const SleepProbe::Sleep& sleep : app.sleeps) {
        if (sleep.framesRun < *watcher->stepInFrame) {
            before = &sleep;
        }
    }
    ASSERT_NE(before, nullptr);
    const SleepProbe::Sleep& last = app.sleeps.back();
    EXPECT_EQ(before->framesRun + 1, *watcher->stepInFrame);
    EXPECT_EQ(last.framesPresented - before->framesPresented,
              last.framesRun - before->framesRun - 1);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
