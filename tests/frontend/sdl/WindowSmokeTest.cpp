#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// Runs a program with extra environment variables, its output into `log`; its exit status, or
// none when it could not start or had to be stopped after `limitSeconds`.
std::optional<int> RunProgram(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& extraEnvironment, const fs::path& log,
                              int limitSeconds) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        const bool replaced =
            std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                        [&](const std::string& extra) { return extra.rfind(name + "=", 0) == 0; });
        if (!replaced) {
            environment.push_back(line);
        }
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    // A bound on a hung program, not a timing assertion.
    int status = 0;
    for (int waited = 0; waited < limitSeconds * 20; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game program itself in a window on a virtual display, on fresh data: the script accepts
// the consent prompt that covers the menu, taps the menu's quick match, and the last frame of
// the match is taken as a PNG.
TEST(WindowSmokeTest, TheGameProgramStartsAMatchFromItsMenuAndTakesAScreenshot) {
    VirtualDisplay display;
    std::string why;
    if (!display.Start(why)) {
        GTEST_SKIP() << why;
    }
    const fs::path folder = FailureFolder().parent_path() / "game-smoke";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    const fs::path shot = folder / "match.png";
    const fs::path script = folder / "quick-match.txt";
    const fs::path log = folder / "output.txt";
    // The prompt's accept button lies at 0.63 of the height, the quick match button at 0.45,
    // both in the middle; the prompt comes up half a second after the start.
    std::ofstream(script) << "0.8 press 270 605\n0.9 release 270 605\n"
                             "1.1 press 270 430\n1.2 release 270 430\n";

    // The program's own memory errors still fail it; the X11 and D-Bus libraries that SDL loads
    // keep a little memory to the end (see the note at the top), so a leak-checking build does
    // not count leaks in this program: the same scene is leak-checked by the offscreen tests.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string sanitizerOptions = std::string("ASAN_OPTIONS=") +
                                         (sanitizer && *sanitizer ? sanitizer : "") +
                                         (sanitizer && *sanitizer ? ":" : "") + "detect_leaks=0";
    const std::optional<int> status = RunProgram(
        {ZC_GAME_PROGRAM, "--data-dir", (folder / "data").string(), "--window", "540x960",
         "--frames", "120", "--script", script.string(), "--screenshot", shot.string()},
        {"DISPLAY=" + display.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
         sanitizerOptions},
        log, 120);
    ASSERT_EQ(status, std::optional<int>(0)) << ReadAll(log);
    ASSERT_TRUE(fs::exists(shot)) << ReadAll(log);

    SdlRuntime runtime(0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->h; y += 4) {
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; x += 4) {
            const Uint8* p = row + x * 4;
            colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    }
    const Uint8* corner = static_cast<const Uint8*>(picture->pixels);
    const Pixel backdrop{corner[0], corner[1], corner[2], corner[3]};
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 32u) << "the frame is nearly blank";
    // The match's dark backdrop, not the menu's light one: the scripted tap started a match.
    EXPECT_TRUE(Near(backdrop, Rgb(41, 51, 69), 3));
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
