#pragma once

// The real game scene as the window runs it, without a window: SDL events go through the
// frontend's EventPump, frames run as SdlApp runs them and are drawn by the software renderer
// into an offscreen picture. The scene's data lives in a memory store. For the input tests and
// the frontend benchmark.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "frontend/sdl/EventPump.h"
#include "frontend/sdl/FrameGate.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/SdlRuntime.h"
#include "match/PlayerManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"

namespace ZoneControl::Frontend::Sdl::Testing {

class GameWindow {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    // `prepare` may fill the store before the scene is built.
    GameWindow(int width, int height, std::uint64_t seed,
               const std::function<void(Platform::PreferenceStore&)>& prepare = {})
        : width_(width), height_(height) {
        SdlRuntime::UseHeadlessDrivers();
        runtime_ = std::make_unique<SdlRuntime>(0);
        if (!runtime_->ok()) {
            return;
        }
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::Random::Seed(seed);
        Platform::Screen::SetSize(width, height);
        target_ = std::make_unique<OffscreenTarget>(width, height);
        renderer_ = std::make_unique<Renderer>(target_->renderer());
        pump_.viewport({width, height, width, height});
        if (prepare) {
            prepare(store_);
        }
        scene_ = std::make_unique<Platform::Scene>();
        Scenes::GameSceneOptions options(store_);
        options.fast = true;
        game_ = Scenes::GameSceneBuilder::Build(*scene_, options);
    }

    ~GameWindow() {
        scene_.reset();
        renderer_.reset();
        target_.reset();
        Platform::Input::Reset();
        runtime_.reset();
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return runtime_->ok() && target_ && target_->ok(); }
    std::string error() const {
        return runtime_->ok() ? "no offscreen picture" : runtime_->error();
    }

    // One frame as the window runs it: pending SDL events, the scene's frame, drawing (whole,
    // or as the window's loop draws a frame that is not automated when `drawChangesOnly`).
    void Frame() {
        pump_.Poll();
        Platform::Time::BeginFrame(1.0f / 60.0f);
        scene_->RunFrame();
        const bool quiet = pump_.eventsRead() == eventsSeen_ && scene_->SecondsToNextFrame() > 0.0;
        eventsSeen_ = pump_.eventsRead();
        const bool compose = gate_.Compose(quiet);
        if (drawChangesOnly) {
            lastDrawn_ = compose ? renderer_->RenderChanges(*scene_) : Renderer::Drawn::Nothing;
            if (compose) {
                gate_.Composed(lastDrawn_ != Renderer::Drawn::Nothing);
            }
        } else {
            renderer_->Render(*scene_);
            lastDrawn_ = Renderer::Drawn::Whole;
        }
        Platform::Input::BeginFrame();
    }

    // A frame drawn as the window's loop draws one: nothing once the frames after the last
    // change settled, else only what differs from the last frame drawn, and nothing when
    // nothing differs (nothing to present). Whether anything was drawn.
    bool ChangesFrame() {
        const bool was = std::exchange(drawChangesOnly, true);
        Frame();
        drawChangesOnly = was;
        return lastDrawn_ != Renderer::Drawn::Nothing;
    }
    bool drawChangesOnly = false;
    // What the last frame drew.
    Renderer::Drawn lastDrawn() const { return lastDrawn_; }

    // Frames until `done` holds, at most `limit`; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    // Mouse events in window coordinates, each followed by a frame.
    void Press(Point at) { Push(SDL_MOUSEBUTTONDOWN, at); }
    void Move(Point at) { Push(SDL_MOUSEMOTION, at); }
    void Release(Point at) { Push(SDL_MOUSEBUTTONUP, at); }
    // Wheel steps over `at` (y > 0 turns the wheel away from the player), then a frame.
    void Wheel(Point at, int steps) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = at.x;
        motion.motion.y = at.y;
        motion.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&motion);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = steps;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&wheel);
        Frame();
    }
    // The middle of the named active interface object in window coordinates.
    Point Middle(const std::string& name) const {
        Platform::GameObject* object = scene_->Find(name);
        if (!object) {
            return {-1, -1};
        }
        const Platform::Rect box = object->GetComponent<Platform::RectTransform>()->ScreenRect();
        return FromScreen(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    }
    // A left click on the middle of the named active interface object; false when none.
    bool Tap(const std::string& name) {
        Platform::GameObject* object = scene_->Find(name);
        if (!object) {
            return false;
        }
        const Platform::Rect box = object->GetComponent<Platform::RectTransform>()->ScreenRect();
        const Point at = FromScreen(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
        Press(at);
        Release(at);
        return true;
    }
    // The middle of a board cell in window coordinates.
    Point CellPoint(Platform::CellPos cell) const {
        const Platform::Vec3 screen = game_.camera->WorldToScreenPoint(
            {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0.0f});
        return FromScreen(screen.x, screen.y);
    }

    Scenes::GameScene& game() { return game_; }
    Platform::Scene& scene() { return *scene_; }
    Platform::MemoryPreferenceStore& store() { return store_; }
    Renderer& renderer() { return *renderer_; }
    OffscreenTarget& target() { return *target_; }

    // Screen pixels (origin lower-left) to window coordinates (origin upper-left).
    Point FromScreen(float x, float y) const {
        return {static_cast<int>(x), height_ - 1 - static_cast<int>(y)};
    }

private:
    void Push(Uint32 type, Point at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = at.x;
            event.motion.y = at.y;
            event.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
        } else {
            held_ = type == SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = held_ ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
        Frame();
    }

    int width_;
    int height_;
    bool held_ = false;
    Renderer::Drawn lastDrawn_ = Renderer::Drawn::Whole;
    FrameGate gate_;
    std::uint64_t eventsSeen_ = 0;
    // Destroyed in reverse: the scene first, then what drew it, SDL, and the store last.
    Platform::MemoryPreferenceStore store_;
    std::unique_ptr<SdlRuntime> runtime_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<Renderer> renderer_;
    EventPump pump_;
    std::unique_ptr<Platform::Scene> scene_;
    Scenes::GameScene game_;
};

// Whether the named object is there and its button takes presses.
inline bool Interactable(Platform::Scene& scene, const std::string& name) {
    Platform::GameObject* object = scene.Find(name);
    return object && object->GetComponent<Platform::Button>()->IsInteractable();
}

// A quick match against a bot with the roll button (automatic rolls off), up to the human's
// roll; whether it got there.
inline bool QuickMatchToTheRoll(GameWindow& window) {
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    auto& game = window.game();
    game.playerManager->configAutoDices(false);
    window.Frame();
    return window.Tap("FastGameButton") &&
           window.FramesUntil(
               [&] {
                   return game.playerManager->turnPhase() == Phase::WaitingForRoll &&
                          Interactable(window.scene(), "RollButton");
               },
               600);
}

// The stored custom match started from the configuration screen (automatic rolls off), up to
// its first human's roll; whether it got there.
inline bool CustomMatchToTheRoll(GameWindow& window) {
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    auto& game = window.game();
    auto& scene = window.scene();
    game.playerManager->configAutoDices(false);
    window.Frame();
    if (!window.Tap("CustomGameButton") ||
        !window.FramesUntil([&] { return scene.Find("StartButton") != nullptr; }, 120)) {
        return false;
    }
    window.FramesUntil([] { return false; }, 30);  // the configuration screen settles
    return window.Tap("StartButton") &&
           window.FramesUntil(
               [&] {
                   return game.playerManager->turnPhase() == Phase::WaitingForRoll &&
                          Interactable(scene, "RollButton");
               },
               240);
}

// A picture of the window's last frame for a person to look at, written to ZC_SHOTS_DIR as
// `name`.png when that is set.
inline void SaveShot(GameWindow& window, const std::string& name) {
    const char* folder = std::getenv("ZC_SHOTS_DIR");
    if (!folder || !*folder) {
        return;
    }
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(window.target().SavePng(std::filesystem::path(folder) / (name + ".png"), error))
        << error;
}

}  // namespace ZoneControl::Frontend::Sdl::Testing
