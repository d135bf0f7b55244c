#include "frontend/sdl/SdlApp.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "frontend/sdl/WebPage.h"
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

#include "frontend/sdl/InputScript.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/Screenshot.h"
#include "frontend/sdl/SdlAudioBackend.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/Application.h"
#include "platform/ApplicationPause.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace ZoneControl::Frontend::Sdl {
namespace {

// A frame that took longer than this (a breakpoint, a dragged window) counts as this long,
// so timed sequences do not leap ahead.
constexpr double kLongestFrame = 0.25;
constexpr int kRateWithoutVsync = 60;
// The longest idle sleep: shorter than the longest frame, so game time keeps up exactly with
// real time across a long idle spell.
constexpr double kLongestWait = 0.2;

// Seconds since the process started, or a negative number where that cannot be told. The
// kernel notes the start in clock ticks since boot.
double SecondsSinceProcessStart() {
#if defined(__linux__)
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return -1.0;
    }
    // The program's name (field 2) may hold spaces; the fields after it follow its ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            startTicks = std::stoull(field);
        }
    }
    timespec now{};
    const long ticks = sysconf(_SC_CLK_TCK);
    if (startTicks == 0 || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(startTicks) / static_cast<double>(ticks);
#else
    return -1.0;
#endif
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

SdlApp::SdlApp(SdlAppOptions options) : options_(std::move(options)) {}

SdlApp::~SdlApp() {
    // Everything SDL-made goes before SDL itself.
    if (ownsAudio_) {
        Platform::Audio::SetBackend(nullptr);
    }
    renderer_.reset();
    window_.Close();
    runtime_.reset();
}

bool SdlApp::HasDisplay(std::string* reason) {
    std::string why;
#if (defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__)) && !defined(__ANDROID__)
    if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
#endif
    // NOTE: the connection made to ask stays open for the window that follows. An X server
    // whose last client leaves resets itself, and a window opened during that reset is refused
    // ("x11 not available"): that is what a lone game under Xvfb would meet.
    if (why.empty() && SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot reach the display: ") + SDL_GetError();
    }
    if (reason) {
        *reason = why;
    }
    return why.empty();
}

bool SdlApp::Open() {
    // The first click on a window without the focus still counts, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    runtime_ = std::make_unique<SdlRuntime>(SDL_INIT_VIDEO);
    if (!runtime_->ok()) {
        Platform::Log::Error("Cannot start SDL: " + runtime_->error());
        return false;
    }
    Platform::IntPair size{options_.windowWidth, options_.windowHeight};
    if (size.x <= 0 || size.y <= 0) {
        size = Window::FittingSize();
    }
    std::string error;
    if (!window_.Open(options_.title, size.x, size.y, error, options_.renderer)) {
        Platform::Log::Error(error);
        return false;
    }
    SDL_RendererInfo info{};
    // SDL's software renderer may claim vsync for the window's surface without waiting for it.
    vsync_ = SDL_GetRendererInfo(window_.renderer(), &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !window_.keepsFrame();
    if (Set("ZC_LOG_STARTUP")) {
        Platform::Log::Info(std::string("Drawing with the ") + (info.name ? info.name : "?") +
                            " renderer");
    }
    renderer_ = std::make_unique<Renderer>(window_.renderer());
#ifndef __EMSCRIPTEN__
    // (The page tells whether its browser can; see FollowFullScreen.)
    Platform::Screen::SetFullScreenAvailable(true);
#endif
    if (options_.audio) {
        std::string reason;
        if (auto backend = SdlAudioBackend::Open(reason)) {
            Platform::Audio::SetBackend(std::move(backend));
            ownsAudio_ = true;
        } else {
            Platform::Log::Info("No sound: " + reason + "; playing silently");
        }
    }
    UpdateViewport();
    return true;
}

void SdlApp::UpdateViewport() {
    const Platform::IntPair windowSize = window_.size();
    const Platform::IntPair pixels = window_.drawableSize();
    pump_.viewport({windowSize.x, windowSize.y, pixels.x, pixels.y});
}

bool SdlApp::SaveScreenshot() {
    std::string error;
    if (!Screenshot::Save(window_.renderer(), options_.screenshotFile, error)) {
        Platform::Log::Error("Screenshot: " + error);
        return false;
    }
    Platform::Log::Info("Screenshot written to " + options_.screenshotFile.string());
    return true;
}

int SdlApp::Run(Platform::Scene& scene) {
    if (!window_.isOpen() || !renderer_) {
        Platform::Log::Error("The window is not open");
        return 1;
    }
    std::optional<InputScript> script = options_.script;
    if (!script && !options_.scriptFile.empty()) {
        std::vector<std::string> errors;
        script = InputScript::Load(options_.scriptFile, errors);
        for (const std::string& error : errors) {
            Platform::Log::Warning("Script " + options_.scriptFile.string() + ", " + error);
        }
        if (!script) {
            return 2;
        }
    }
    loop_ = Loop{};
    loop_.scene = &scene;
    loop_.script = std::move(script);
    loop_.screenshot = !options_.screenshotFile.empty();
    loop_.automated = options_.frames > 0 || loop_.screenshot;
    loop_.eventsSeen = pump_.eventsRead();
    loop_.frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    loop_.previous = SDL_GetPerformanceCounter();
    quitAsked_ = false;
    // A quit asked before the loop ran was nobody's to follow.
    Platform::Application::ClearQuitRequest();
#ifdef __EMSCRIPTEN__
    // The browser owns the frame loop: each animation frame runs one of ours. This call does
    // not return; the stack below it stays alive, so the scene and everything it uses remain.
    WebPage::AnswerQueries(scene, window_);
    emscripten_set_main_loop_arg(&SdlApp::BrowserFrame, this, 0, 1);
#endif
    while (Frame()) {
    }
    return Finish();
}

void SdlApp::BrowserFrame(void* app) {
    auto* self = static_cast<SdlApp*>(app);
#ifdef __EMSCRIPTEN__
    const double start = emscripten_get_now();
    const bool more = self->Frame();
    WebPage::FrameDone(emscripten_get_now() - start);
    if (!more) {
        emscripten_cancel_main_loop();
        self->Finish();
    }
#else
    if (!self->Frame()) {
        self->Finish();
    }
#endif
}

bool SdlApp::Frame() {
    Platform::Scene& scene = *loop_.scene;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(frameStart - loop_.previous) / loop_.frequency;
    loop_.previous = frameStart;
    dt = loop_.first ? 1.0 / 60.0 : std::clamp(dt, 0.0, kLongestFrame);
    if (!loop_.first) {
        loop_.scriptClock += dt;
    }
    loop_.first = false;
    if (loop_.script) {
        loop_.script->PushDue(loop_.scriptClock, InputScript::ObjectsOf(scene, window_.size(),
                                                                        window_.drawableSize()));
    }
    UpdateViewport();
    TakePageInput();
    if (!pump_.Poll()) {
        return false;
    }
    FollowAway(scene);
    FollowFullScreen();
    if (pump_.TakeRenderReset()) {
        renderer_->InvalidateBoard();
        renderer_->ForgetFrame();
    }
    if (pump_.TakeExposed()) {
        renderer_->ForgetFrame();
    }
    const Platform::IntPair pixels = window_.drawableSize();
    Platform::Screen::SetSize(pixels.x, pixels.y);
    if (Platform::Screen::sleepTimeout() == Platform::Screen::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    Platform::Time::BeginFrame(static_cast<float>(dt));
    scene.RunFrame();
    FollowQuit();
    Platform::Audio::Update(static_cast<float>(dt));
    dropdowns_.Sync(scene);
    const bool quiet = pump_.eventsRead() == loop_.eventsSeen && scene.SecondsToNextFrame() > 0.0;
    loop_.eventsSeen = pump_.eventsRead();
    const bool compose = loop_.gate.Compose(quiet);
    // A script's events come on time only while every frame runs; once replayed, the game
    // idles as it does in a player's hands.
    const bool automated = loop_.automated || (loop_.script && !loop_.script->finished());
    // Settle frames are composed but drawn only where they differ from the last one drawn.
    bool draw = false;
    bool part = false;
    if (automated) {
        renderer_->Render(scene);
        draw = true;
    } else if (compose) {
        const Renderer::Drawn drawn = renderer_->RenderChanges(scene);
        draw = drawn != Renderer::Drawn::Nothing;
        part = drawn == Renderer::Drawn::Region;
        loop_.gate.Composed(draw);
    }
    ++framesRun_;
    const bool last = quitAsked_ || (options_.frames > 0 && framesRun_ >= options_.frames);
    // The frame is read back before it is presented: afterwards its pixels are gone.
    if (last && loop_.screenshot) {
        loop_.status = SaveScreenshot() ? loop_.status : 1;
        loop_.captured = true;
    }
    if (draw) {
        if (part) {
            window_.Present(renderer_->lastRegions());
        } else {
            window_.Present();
        }
        if (++framesPresented_ == 1 && Set("ZC_LOG_STARTUP")) {
            Platform::Log::Info("First frame presented " +
                                std::to_string(SecondsSinceProcessStart()) + " s after the start");
        }
    }
    Platform::Input::BeginFrame();
    if (last) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    // In the browser the page's animation frames pace the loop; a sleep would only block it.
    if (!automated && loop_.gate.settled()) {
        const double idle = std::min(scene.SecondsToNextFrame(), kLongestWait);
        if (idle > 0.0) {
            pacedRate_ = 0;
            WaitForEvent(idle);
            return true;
        }
    }
    int rate = Platform::Time::targetFrameRate();
    if (rate <= 0 && !vsync_) {
        rate = kRateWithoutVsync;
    }
    pacedRate_ = rate > 0 ? rate : 0;
    if (rate > 0) {
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / loop_.frequency;
        const double left = 1.0 / rate - spent;
        if (left > 0.001) {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
#endif
    return true;
}

void SdlApp::TakePageInput() {
#ifdef __EMSCRIPTEN__
    // The phone's Back as the window's back key: one a frame, as a key press would come.
    if (WebPage::TakeBack()) {
        SDL_Event back{};
        back.type = SDL_KEYDOWN;
        back.key.state = SDL_PRESSED;
        back.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&back);
        back.type = SDL_KEYUP;
        back.key.state = SDL_RELEASED;
        SDL_PushEvent(&back);
    }
#endif
}

void SdlApp::FollowAway(Platform::Scene& scene) {
    for (const bool away : pump_.TakeAwayChanges()) {
        HoldSound(away);
        Platform::ApplicationPause::Send(scene, away);
    }
}

void SdlApp::HoldSound(bool hold) {
#ifdef __EMSCRIPTEN__
    // The page suspends the browser's sound as the tab hides, while this loop stands still.
    (void)hold;
#else
    if (!hold) {
        for (const std::uint32_t device : heldSound_) {
            SDL_PauseAudioDevice(device, 0);
        }
        heldSound_.clear();
        return;
    }
    // The mixer does not name its device; SDL numbers the open ones from 1 (16 at most), and
    // only those playing are held, so a device paused on purpose stays paused.
    constexpr SDL_AudioDeviceID kMostDevices = 16;
    for (SDL_AudioDeviceID device = 1; device <= kMostDevices; ++device) {
        if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING) {
            SDL_PauseAudioDevice(device, 1);
            heldSound_.push_back(device);
        }
    }
#endif
}

void SdlApp::FollowFullScreen() {
    const int request = Platform::Screen::TakeFullScreenRequest();
#ifdef __EMSCRIPTEN__
    // A browser switches only within the player's tap: the page did it there, and tells.
    (void)request;
    const WebPage::FullScreenState state = WebPage::FullScreen();
    Platform::Screen::SetFullScreenAvailable(state.available);
    Platform::Screen::SetFullScreen(state.on);
#else
    SDL_Window* window = window_.handle();
    if (request >= 0 &&
        SDL_SetWindowFullscreen(window, request == 1 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Platform::Log::Warning(std::string("Cannot ") + (request == 1 ? "enter" : "leave") +
                               " full screen: " + SDL_GetError());
    }
    Platform::Screen::SetFullScreen((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0);
#endif
}

void SdlApp::FollowQuit() {
    if (!Platform::Application::quitRequested()) {
        return;
    }
    Platform::Application::ClearQuitRequest();
#ifdef __EMSCRIPTEN__
    // A page cannot close its tab: it goes back to where the player came from.
    WebPage::LeavePage();
#else
    quitAsked_ = true;
#endif
}

void SdlApp::WaitForEvent(double seconds) {
    pump_.Wait(seconds);
}

int SdlApp::Finish() {
    if (loop_.screenshot && !loop_.captured) {
        // Closed by the user: draw the final state once more to capture it.
        renderer_->Render(*loop_.scene);
        loop_.status = SaveScreenshot() ? loop_.status : 1;
        loop_.captured = true;
    }
    return loop_.status;
}

}  // namespace ZoneControl::Frontend::Sdl
