#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/sdl/DropdownLists.h"
#include "frontend/sdl/EventPump.h"
#include "frontend/sdl/FrameGate.h"
#include "frontend/sdl/InputScript.h"
#include "frontend/sdl/RendererChoice.h"
#include "frontend/sdl/Window.h"

namespace Platform {
class Scene;
}

namespace ZoneControl::Frontend::Sdl {

class Renderer;
class SdlRuntime;

struct SdlAppOptions {
    std::string title = "Zone Control";
    // Window size in window coordinates; 0 fits the reference layout to the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    // Quit after this many frames; 0 or less runs until the window is closed.
    int frames = 0;
    // Where to write the last frame as a PNG; empty for none.
    std::filesystem::path screenshotFile;
    // Pointer events to replay (see InputScript); empty for none.
    std::filesystem::path scriptFile;
    // A script read beforehand, replayed instead of reading scriptFile.
    std::optional<InputScript> script;
    // Off keeps the null audio backend.
    bool audio = true;
    // Which renderer draws the window (see ChooseRenderer).
    RendererKind renderer = RendererKind::Auto;
};

// The game in a window: opens SDL, the window, its renderer and the sound device, then runs
// a scene's frame loop until the window is closed or the frame limit is reached:
//   SDL events -> Platform::Input; Screen size = the drawable size; Time::BeginFrame(real
//   frame time); scene.RunFrame(); audio update; drop-down lists; render; present;
//   Input::BeginFrame for the next frame.
// The loop keeps to Time::targetFrameRate when one is set, and to the display's refresh
// through vsync (60 frames a second when the renderer has no vsync and no rate is set).
// While the window is minimised or hidden (a hidden browser tab), the scene hears it through
// Platform::ApplicationPause and the sound holds; a request of Platform::Screen to enter or
// leave full screen is followed at the next frame; Platform::Application::Quit ends the loop
// (in the browser the page goes back instead, see WebPage::LeavePage).
// A frame in which nothing came in and the scene did not change (Scene::changedLastFrame) is
// neither drawn nor presented once the frames after a change have settled (FrameGate); the
// loop then sleeps until an event or the scene's next timed step, so an idle screen costs
// next to nothing. The frames that are composed are drawn only where they differ from the
// last one drawn (Renderer::RenderChanges), and presented only when they do: on SDL's
// software renderer only those regions are drawn and shown. Under a frame limit or a
// screenshot, and while a script replays, every frame is drawn whole.
//
//     if (!SdlApp::HasDisplay(&why)) { ... run headless ... }
//     SdlApp app(options);
//     if (!app.Open()) return 1;
//     return app.Run(scene);
class SdlApp {
public:
    explicit SdlApp(SdlAppOptions options);
    virtual ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // True when a window can be opened: a display is named in the environment (DISPLAY or
    // WAYLAND_DISPLAY on desktop Unix, or an explicit SDL_VIDEODRIVER) and SDL's video starts.
    // Otherwise false, with the reason in `reason`.
    static bool HasDisplay(std::string* reason = nullptr);

    // Starts SDL and opens the window and sound; false, logged, when it cannot.
    bool Open();
    // Runs frames until the window closes or the frame limit; 0 when all went well, 1 when
    // the screenshot could not be written, 2 when the script could not be read.
    int Run(Platform::Scene& scene);
    // Ends the loop after the current frame.
    void Quit() { quitAsked_ = true; }

    const SdlAppOptions& options() const { return options_; }
    Window& window() { return window_; }
    Renderer* renderer() { return renderer_.get(); }
    EventPump& pump() { return pump_; }
    std::int64_t framesRun() const { return framesRun_; }
    std::int64_t framesPresented() const { return framesPresented_; }
    // The frames a second the last frame was paced to (the target frame rate, or the
    // stand-in without vsync); 0 when it was not paced: it idled, or vsync alone paced it.
    int pacedRate() const { return pacedRate_; }

protected:
    // Sleeps until an event comes or `seconds` have passed; the next frame reads the event.
    virtual void WaitForEvent(double seconds);

private:
    // What one run of the frame loop carries from frame to frame.
    struct Loop {
        Platform::Scene* scene = nullptr;
        std::optional<InputScript> script;
        bool screenshot = false;
        // A frame limit or a screenshot: every frame is drawn, none is skipped.
        bool automated = false;
        FrameGate gate;
        std::uint64_t eventsSeen = 0;
        bool captured = false;
        bool first = true;
        int status = 0;
        double frequency = 1.0;
        std::uint64_t previous = 0;
        double scriptClock = 0.0;
    };

    // One frame of the loop; false once it is over (window closed, frame limit, Quit).
    bool Frame();
    // After the last frame: the screenshot of a window closed before it; Run's status.
    int Finish();
    // The browser's animation-frame callback (the build for the web): one Frame.
    static void BrowserFrame(void* app);
    bool SaveScreenshot();
    void UpdateViewport();
    // What the page asked of the game since the last frame (the browser build): a Back.
    void TakePageInput();
    // Tells the scene the window went out of sight or came back; the sound device holds
    // meanwhile (in the browser the page suspends the sound itself, at once).
    void FollowAway(Platform::Scene& scene);
    void HoldSound(bool hold);
    // Applies the scene's request to enter or leave full screen and reports the window's state.
    void FollowFullScreen();
    // The player confirmed leaving the game: the loop ends (in the browser the page goes back).
    void FollowQuit();

    SdlAppOptions options_;
    std::unique_ptr<SdlRuntime> runtime_;
    Window window_;
    std::unique_ptr<Renderer> renderer_;
    EventPump pump_;
    DropdownLists dropdowns_;
    bool ownsAudio_ = false;
    bool vsync_ = false;
    bool quitAsked_ = false;
    // Sound devices held while the window is out of sight.
    std::vector<std::uint32_t> heldSound_;
    std::int64_t framesRun_ = 0;
    std::int64_t framesPresented_ = 0;
    int pacedRate_ = 0;
    Loop loop_;
};

}  // namespace ZoneControl::Frontend::Sdl
