#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "FixtureScene.h"
#include "SdlTestSupport.h"
#include "frontend/sdl/SdlApp.h"

extern char** environ;

// NOTE: the system's X11 libraries that SDL loads keep a few hundred bytes until the process
// ends (a bare SDL window does the same). The leak checker, when built in, is told to ignore
// what is allocated while the window is up; the frontend's own code is leak-checked by the
// offscreen tests.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

class LeakCheckPause {
public:
    LeakCheckPause() {
        if (__lsan_disable) {
            __lsan_disable();
        }
    }
    ~LeakCheckPause() {
        if (__lsan_enable) {
            __lsan_enable();
        }
    }
};

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

std::optional<fs::path> FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const fs::path candidate = fs::path(rest.substr(0, colon)) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return std::nullopt;
}

// A virtual X server of our own on a free display number, stopped when it goes.
class VirtualDisplay {
public:
    bool Start(std::string& why) {
        const auto xvfb = FindInPath("Xvfb");
        if (!xvfb) {
            why = "Xvfb is not installed (package xvfb); the window smoke test needs it";
            return false;
        }
        for (int n = 90 + static_cast<int>(getpid() % 100); n < 400; ++n) {
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                display_ = ":" + std::to_string(n);
                socket_ = "/tmp/.X11-unix/X" + std::to_string(n);
                break;
            }
        }
        const std::string program = xvfb->string();
        const char* argv[] = {program.c_str(), display_.c_str(), "-screen", "0",
                              "640x480x24",    "-nolisten",      "tcp",     nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                                        const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = 0;
            why = "cannot start Xvfb";
            return false;
        }
        // Waiting for the server to come up is not a timing assertion: it bounds the wait.
        for (int i = 0; i < 200 && !fs::exists(socket_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!fs::exists(socket_)) {
            why = "Xvfb did not open display " + display_;
            return false;
        }
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
    std::string socket_;
};

class FrameCounter : public Platform::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

TEST(WindowSmokeTest, WithoutADisplayTheWindowIsNotAvailableAndSaysWhy) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string why;
    EXPECT_FALSE(SdlApp::HasDisplay(&why));
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
}

// A real window on a virtual display: a few frames of a tiny scene, a scripted tap on its
// button, and the last frame as a PNG.
TEST(WindowSmokeTest, OpensAWindowRunsFramesReplaysAScriptAndTakesAScreenshot) {
    VirtualDisplay display;
    std::string why;
    if (!display.Start(why)) {
        GTEST_SKIP() << why;
    }
    ScopedEnv x11("DISPLAY", display.display().c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    std::optional<LeakCheckPause> pause(std::in_place);
    ASSERT_TRUE(SdlApp::HasDisplay(&why)) << why;

    const fs::path folder = FailureFolder().parent_path() / "window-smoke";
    fs::create_directories(folder);
    const fs::path shot = folder / "last-frame.png";
    const fs::path script = folder / "tap.txt";
    fs::remove(shot);
    std::ofstream(script) << "# tap the button at the top\n0.05 press 60 20\n0.15 release 60 20\n"
                             "0.2 move 60 150\n";

    Platform::Input::Reset();
    Platform::Time::Reset();
    auto scene = std::make_unique<Platform::Scene>();
    BoardFixture board(*scene, 4, 120, 200);
    board.Fill(Layer::Map, board.MakeTile("back", {0.5f, 0.5f, 0.5f, 1.0f}));
    board.Rect(Layer::Players, 0, 0, 2, 2, board.MakeTile("red", {1.0f, 0.0f, 0.0f, 1.0f}));
    scene->CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
    auto* counter = scene->CreateObject("Counter")->AddComponent<FrameCounter>();
    InterfaceFixture ui(*scene);
    int clicks = 0;
    ui.MakeButton("Button", {0, 160, 120, 40}, {0.0f, 0.0f, 1.0f, 1.0f}, &clicks);

    SdlAppOptions options;
    options.windowWidth = 120;
    options.windowHeight = 200;
    options.frames = 30;
    options.screenshotFile = shot;
    options.scriptFile = script;
    options.audio = false;
    {
        SdlApp app(options);
        ASSERT_TRUE(app.Open());
        EXPECT_EQ(app.window().size(), (Platform::IntPair{120, 200}));
        EXPECT_EQ(app.Run(*scene), 0);
        EXPECT_EQ(app.framesRun(), 30);
    }
    pause.reset();
    EXPECT_EQ(counter->frames, 30);
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(fs::exists(shot));
    SdlRuntime runtime(0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 120);
    EXPECT_EQ(picture->h, 200);
    const auto pixel = [picture](int x, int y) {
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    // Rows from the top: the button, then the board's upper cells, then red territory.
    EXPECT_TRUE(Near(pixel(60, 20), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(pixel(100, 100), Rgb(128, 128, 128)));
    EXPECT_TRUE(Near(pixel(15, 185), Rgb(255, 0, 0)));
    SDL_FreeSurface(picture);
    scene.reset();
    Platform::Input::Reset();
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
