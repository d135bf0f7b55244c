#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/State.h"
#include "core/StateManager.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "frontend/sdl/SdlApp.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

using Orvel::Core::States;

// Plays named steps in the real frame loop, one a frame until each holds, then ends the run;
// a step that does not hold within its frames ends it too and is named.
class Director : public Platform::Component {
public:
    struct Step {
        std::string name;
        std::function<bool()> done;
    };
    static constexpr int kFramesPerStep = 600;

    SdlApp* app = nullptr;
    std::vector<Step> steps;
    std::size_t at = 0;
    std::string stuck;

protected:
    void Update() override {
        if (at < steps.size() && steps[at].done()) {
            ++at;
            frames_ = 0;
        } else if (at < steps.size() && ++frames_ > kFramesPerStep) {
            stuck = steps[at].name;
            at = steps.size();
        }
        if (at >= steps.size()) {
            app->Quit();
        }
    }

private:
    int frames_ = 0;
};

// The game scene on a memory store (consent given, the tutorial done) in a window of SDL's
// dummy video driver, run by SdlApp as the program runs it.
class WindowLifeTest : public ::testing::Test {
protected:
    WindowLifeTest() {
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name, "dummy", 1);
        }
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Random::Seed(3);
        store_.SetInt("GDPR_Accepted", 1);
        store_.SetInt("tutorialFinished", 1);
        store_.SetInt("tutorialStage", 5);
        options_.windowWidth = 360;
        options_.windowHeight = 640;
        options_.audio = false;
        // Every frame runs (no idle sleeps); the guard against a run that never ends.
        options_.frames = 5000;
    }
    ~WindowLifeTest() override {
        scene_.reset();
        Platform::PreferenceStore::SetCurrent(nullptr);
        Platform::Input::Reset();
        Platform::Time::Reset();
        Platform::Application::ClearQuitRequest();
        Platform::Screen::SetFullScreen(false);
        Platform::Screen::SetFullScreenAvailable(false);
        Platform::Screen::TakeFullScreenRequest();
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // Builds the scene once the window is open, then runs the steps; Run's status.
    int Play(SdlApp& app, const std::function<std::vector<Director::Step>()>& steps) {
        scene_ = std::make_unique<Platform::Scene>();
        game_ = Scenes::GameSceneBuilder::Build(*scene_, Scenes::GameSceneOptions(store_));
        // Frames as fast as they come: the steps count frames, not seconds.
        Platform::Time::targetFrameRate(1000);
        director_ = scene_->CreateObject("Director")->AddComponent<Director>();
        director_->app = &app;
        director_->steps = steps();
        return app.Run(*scene_);
    }

    std::string Top() const {
        const Orvel::ScreenSystem::BaseScreen* top = game_.screens->Current;
        return top && !top->Transition() && !game_.screens->pending() ? top->gameObject()->name()
                                                                      : std::string();
    }
    Director::Step Shown(const std::string& screen) {
        return {screen + " shown", [this, screen] { return Top() == screen; }};
    }
    Director::Step Press(const std::string& button) {
        return {"press " + button, [this, button] {
                    Platform::GameObject* object = scene_->Find(button);
                    auto* pressed = object ? object->GetComponent<Platform::Button>() : nullptr;
                    if (!pressed || !pressed->IsUsable()) {
                        return false;
                    }
                    pressed->Press();
                    return true;
                }};
    }
    Director::Step Do(const std::string& name, std::function<void()> action) {
        return {name, [action = std::move(action)] {
                    action();
                    return true;
                }};
    }
    States state() const {
        return game_.states->currentState ? game_.states->currentState->state : States::none;
    }
    void Finished() {
        EXPECT_EQ(director_->stuck, "");
        EXPECT_EQ(director_->at, director_->steps.size());
    }

    SdlAppOptions options_;
    Platform::MemoryPreferenceStore store_;
    std::unique_ptr<Platform::Scene> scene_;
    Scenes::GameScene game_;
    Director* director_ = nullptr;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void PushWindowEvent(SDL_WindowEventID event) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = static_cast<Uint8>(event);
    SDL_PushEvent(&window);
}

SDL_AudioDeviceID OpenSound() {
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = [](void*, Uint8* stream, int length) { SDL_memset(stream, 0, length); };
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

// A minimised window pauses the match in play and holds the sound; restored, the sound plays
// again and the pause stays up for the player to resume. Sound the game had paused itself
// stays paused.
TEST_F(WindowLifeTest, AMinimisedWindowPausesTheMatchAndHoldsTheSoundUntilRestored) {
    SdlApp app(options_);
    ASSERT_TRUE(app.Open());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    const SDL_AudioDeviceID sound = OpenSound();
    ASSERT_NE(sound, 0u) << SDL_GetError();
    SDL_PauseAudioDevice(sound, 0);

    std::vector<SDL_AudioStatus> heard;
    const auto hear = [&] { heard.push_back(SDL_GetAudioDeviceStatus(sound)); };
    const int status = Play(app, [&] {
        return std::vector<Director::Step>{
            Shown("MenuScreen"),
            Press("FastGameButton"),
            Shown("MatchScreen"),
            {"the match in play", [&] { return state() == States::Game; }},
            Do("minimise", [] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }),
            {"paused while away", [&] { return state() == States::Pause; }},
            Do("hear the sound away", hear),
            Do("restore", [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }),
            Shown("PausePopup"),
            Do("hear it back", hear),
            Do("the game pauses the sound, then goes away",
               [&] {
                   SDL_PauseAudioDevice(sound, 1);
                   PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
               }),
            Do("restore again", [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }),
            Do("hear it paused still", hear),
        };
    });
    EXPECT_EQ(status, 0);
    Finished();
    EXPECT_EQ(state(), States::Pause);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(heard, (std::vector<SDL_AudioStatus>{SDL_AUDIO_PAUSED, SDL_AUDIO_PLAYING,
                                                   SDL_AUDIO_PAUSED}));
    SDL_CloseAudioDevice(sound);
}

// Away on the menu, nothing changes there; a match started afterwards plays on.
TEST_F(WindowLifeTest, AwayOnTheMenuLeavesTheGameAsItWas) {
    SdlApp app(options_);
    ASSERT_TRUE(app.Open());
    const int status = Play(app, [&] {
        return std::vector<Director::Step>{
            Shown("MenuScreen"),
            Do("hide", [] { PushWindowEvent(SDL_WINDOWEVENT_HIDDEN); }),
            Do("show", [] { PushWindowEvent(SDL_WINDOWEVENT_SHOWN); }),
            Shown("MenuScreen"),
            Press("FastGameButton"),
            Shown("MatchScreen"),
        };
    });
    EXPECT_EQ(status, 0);
    Finished();
    EXPECT_EQ(state(), States::Game);
}

// The scene's request for full screen is followed at the next frame, and so is the one to
// leave it; the screen reports what the window does.
TEST_F(WindowLifeTest, TheWindowEntersAndLeavesFullScreenOnRequest) {
    SdlApp app(options_);
    ASSERT_TRUE(app.Open());
    EXPECT_TRUE(Platform::Screen::fullScreenAvailable());
    std::vector<bool> reported;
    std::vector<bool> flagged;
    const auto note = [&] {
        reported.push_back(Platform::Screen::fullScreen());
        flagged.push_back((SDL_GetWindowFlags(app.window().handle()) &
                           SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP);
    };
    const int status = Play(app, [&] {
        return std::vector<Director::Step>{
            Shown("MenuScreen"),
            Do("windowed", note),
            Do("ask for full screen", [] { Platform::Screen::RequestFullScreen(true); }),
            Do("full screen", note),
            Do("ask to leave it", [] { Platform::Screen::RequestFullScreen(false); }),
            Do("windowed again", note),
        };
    });
    EXPECT_EQ(status, 0);
    Finished();
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(flagged, (std::vector<bool>{false, true, false}));
}

// Back on the menu asks whether to quit; confirming ends the window's loop long before its
// frame limit, with status 0.
TEST_F(WindowLifeTest, ConfirmingTheQuestionOfTheBackKeyEndsTheLoop) {
    SdlApp app(options_);
    ASSERT_TRUE(app.Open());
    const int status = Play(app, [&] {
        return std::vector<Director::Step>{
            Shown("MenuScreen"),
            Do("back",
               [] {
                   SDL_Event back{};
                   back.type = SDL_KEYDOWN;
                   back.key.state = SDL_PRESSED;
                   back.key.keysym.sym = SDLK_AC_BACK;
                   SDL_PushEvent(&back);
               }),
            Shown("QuitPopup"),
            Press("QuitButton"),
            // Never done: the loop must end before the director would.
            {"the loop ends", [] { return false; }},
        };
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(director_->stuck, "");
    EXPECT_EQ(director_->at, director_->steps.size() - 1);
    EXPECT_LT(app.framesRun(), options_.frames);
    EXPECT_FALSE(Platform::Application::quitRequested());
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
