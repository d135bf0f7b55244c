#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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
#include "ProgramProcess.h"
#include "SdlTestSupport.h"
#include "frontend/sdl/SdlApp.h"
#include "support/ScratchFolder.h"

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

using ZoneControl::Testing::DummyWindowEnvironment;
using ZoneControl::Testing::ReadAll;
using ZoneControl::Testing::RunProgram;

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

// A virtual X server of our own, stopped when it goes. The server picks a free display
// number itself and writes it to a pipe (-displayfd) only once it accepts connections, so
// tests running in parallel never race for a number nor talk to a server still starting.
class VirtualDisplay {
public:
    bool Start(std::string& why) {
        const auto xvfb = FindInPath("Xvfb");
        if (!xvfb) {
            why = "Xvfb is not installed (package xvfb); the window smoke test needs it";
            return false;
        }
        int ends[2];
        if (pipe(ends) != 0) {
            why = "cannot make a pipe for Xvfb";
            return false;
        }
        const std::string program = xvfb->string();
        const std::string fd = std::to_string(ends[1]);
        // -noreset: a server whose last client leaves resets and refuses connections for a
        // moment, which a test connecting twice in a row would meet.
        const char* argv[] = {program.c_str(), "-displayfd", fd.c_str(), "-screen",  "0",
                              "640x480x24",    "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                                        const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (spawned != 0) {
            close(ends[0]);
            pid_ = 0;
            why = "cannot start Xvfb";
            return false;
        }
        // The number ends with a line break. Waiting for it is not a timing assertion: the
        // limit only bounds the wait for a server that hangs.
        std::string number;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limit) {
            pollfd ready{ends[0], POLLIN, 0};
            if (poll(&ready, 1, 200) <= 0) {
                continue;
            }
            char buffer[32];
            const ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;  // the server ended before it was ready
            }
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(ends[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) {
            number.pop_back();
        }
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            why = "Xvfb did not report a display it serves";
            return false;
        }
        display_ = ":" + number;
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
    // The prompt's accept button lies right of the middle at 0.94 of the height, the quick
    // match button in the middle at 0.27; the prompt comes up half a second after the game
    // scene, which follows the loading screen. A loaded machine (a sanitizer build among other
    // tests) can be late with both, so accept is tapped twice (the second tap falls on the
    // menu's empty lower part) and the quick match after.
    std::ofstream(script) << "0.8 press 390 900\n0.9 release 390 900\n"
                             "1.6 press 390 900\n1.7 release 390 900\n"
                             "2.0 press 270 260\n2.1 release 270 260\n";

    // The program's own memory errors still fail it; the X11 and D-Bus libraries that SDL loads
    // keep a little memory to the end (see the note at the top), so a leak-checking build does
    // not count leaks in this program: the same scene is leak-checked by the offscreen tests.
    const std::optional<int> status = RunProgram(
        {ZC_GAME_PROGRAM, "--data-dir", (folder / "data").string(), "--window", "540x960",
         "--frames", "200", "--script", script.string(), "--screenshot", shot.string()},
        {"DISPLAY=" + display.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
         ZoneControl::Testing::NoLeakCheckOptions()},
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

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Automation input the program cannot use ends it with the documented status and one line
// saying why, before the window opens: scripts that are no script (a device without line
// breaks used to exhaust memory), and screenshots that cannot be written (a full disk used to
// count as written, a missing folder used to be made).
TEST(WindowSmokeTest, TheGameProgramRefusesAutomationFilesItCannotUse) {
    ZoneControl::Testing::ScratchFolder folder("game-automation");
    fs::create_directories(folder.path() / "data");
    fs::create_directories(folder.path() / "a-folder");
    const fs::path log = folder.path() / "output.txt";
    const std::string missingFolderShot = (folder.path() / "missing" / "shot.png").string();
    struct Case {
        std::string name;
        std::vector<std::string> options;
        int status;
        std::string said;  // in the program's output
        bool oneLine;      // and nothing else
    };
    std::vector<Case> cases = {
        {"folder script",
         {"--script", (folder.path() / "a-folder").string()},
         2,
         "zonecontrol: cannot read the script " + (folder.path() / "a-folder").string() +
             ": it is a folder",
         true},
        {"missing script",
         {"--script", (folder.path() / "none.txt").string()},
         2,
         "zonecontrol: cannot read the script " + (folder.path() / "none.txt").string(),
         true},
        {"shot in a missing folder",
         {"--screenshot", missingFolderShot},
         1,
         "[error] Screenshot: cannot write " + missingFolderShot,
         false},
    };
    if (fs::exists("/dev/zero")) {
        cases.push_back({"endless script",
                         {"--script", "/dev/zero"},
                         2,
                         "zonecontrol: cannot read the script /dev/zero: line 1 is longer than "
                         "4096 bytes",
                         true});
    }
    if (fs::exists("/dev/full")) {
        cases.push_back({"shot on a full disk",
                         {"--screenshot", "/dev/full"},
                         1,
                         "[error] Screenshot: cannot write /dev/full",
                         false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {
            ZC_GAME_PROGRAM, "--data-dir", (folder.path() / "data").string(), "--window", "270x480",
            "--frames",      "2"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const std::optional<int> status = RunProgram(arguments, DummyWindowEnvironment(), log, 120);
        const std::string output = ReadAll(log);
        EXPECT_EQ(status, std::optional<int>(c.status)) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        EXPECT_EQ(output.find("Screenshot written"), std::string::npos) << output;
        if (c.oneLine) {
            EXPECT_EQ(Lines(output).size(), 1u) << output;
        }
    }
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

// Every start without --seed plays a different match, and says which, so that --seed plays
// it again.
TEST(WindowSmokeTest, TheGameProgramSeedsItsWindowAndLogsTheSeed) {
    ZoneControl::Testing::ScratchFolder folder("game-seed");
    fs::create_directories(folder.path() / "data");
    const fs::path log = folder.path() / "output.txt";
    const auto seedLine = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {
            ZC_GAME_PROGRAM, "--data-dir", (folder.path() / "data").string(), "--window", "270x480",
            "--frames",      "2"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunProgram(arguments, DummyWindowEnvironment(), log, 120), std::optional<int>(0))
            << ReadAll(log);
        for (const std::string& line : Lines(ReadAll(log))) {
            if (line.rfind("[info] Random seed ", 0) == 0) {
                return line;
            }
        }
        ADD_FAILURE() << "no seed line in:\n" << ReadAll(log);
        return std::string();
    };
    const std::string first = seedLine({});
    const std::string second = seedLine({});
    EXPECT_NE(first, second);
    EXPECT_EQ(seedLine({"--seed", "7"}),
              "[info] Random seed 7 (--seed 7 plays the same match again)");
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
