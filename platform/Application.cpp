/*
 * Answers questions about the running program and passes requests to the system, with overrides,
 * the link opener, the bridge and the quit flag held in one shared state object. A query looks for
 * its override there first and works out the real answer only when none is set. Opening a link is
 * the longest path: the text is checked, trimmed and then handed either to the installed hook or
 * to a detached xdg-open process. Quitting only raises a flag, which stays up until it is cleared.
 * Frame rate and sleep time-out are forwarded to Time and Screen, so no second copy can drift from
 * theirs.
 */
#include "platform/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/AndroidBridge.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAndroidBridge.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace Platform {
namespace {

// An empty optional, hook or pointer means that no override is installed, so resetting a member
// brings back the normal behaviour.
struct ApplicationState {
    std::optional<bool> debugBuild;
    std::optional<std::string> systemLanguage;
    Application::UrlOpener urlOpener;
    std::unique_ptr<AndroidBridge> bridge;
    bool quit = false;
};

// Built on the first call, so it can be used even while other files' static objects are still
// being initialised.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// ASCII only and independent of the C locale, unlike std::tolower, so scheme and language checks
// give the same result everywhere.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The result is a view into the caller's text and must not outlive it. Line breaks are not
// trimmed, so IsOpenableUrl still sees them and refuses the link.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Starts the program with its arguments, detached: it is not waited for and leaves no zombie
// (an intermediate child forks it and exits at once). True once the program was started; a
// close-on-exec pipe carries the error back when exec fails.
bool SpawnDetached(const std::vector<std::string>& args) {
    // Built before the fork, because allocating memory in the child is not async-signal-safe. The
    // pointers refer to the strings in args, and execvp needs the closing null.
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        close(report[0]);
        setsid();
        const pid_t program = fork();
        if (program != 0) {
            if (program < 0) {
                const int error = errno;
                (void)!write(report[1], &error, sizeof error);
            }
            // _exit rather than exit, so the child neither runs the parent's exit handlers nor
            // flushes its copy of the parent's buffered output.
            _exit(0);
        }
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            close(devNull);
        }
        execvp(argv[0], argv.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The parent must drop its own write end before reading, or the read below would never reach
    // end of file and would block forever.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A successful exec closes the last write end with nothing written, so the read gives 0. A
    // failed fork or exec sends its errno first, so the read gives sizeof(int) and the result is
    // false.
    return got == 0;
}

}  // namespace

bool Application::isDebugBuild() {
    // Tests whether an override is present, not its value, so an override of false is returned as
    // false.
    if (const auto& value = State().debugBuild) {
        return *value;
    }
#ifdef ZC_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

void Application::SetDebugBuildForTests(std::optional<bool> value) {
    State().debugBuild = value;
}

std::filesystem::path Application::persistentDataPath() {
    return DataFolder::Get();
}

std::string Application::SystemLanguage() {
    if (const auto& language = State().systemLanguage) {
        return *language;
    }
    // The first variable that is set decides, as for the C library's message locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is passed over, and the next one is tried.
        if (value && *value) {
            // Reading value[1] is within bounds because the text is not empty: for "C" it is the
            // terminating zero. "ru_RU.UTF-8" gives Russian, while LC_ALL=en_US gives English even
            // if LANG is ru_RU.
            const bool russian = Lower(value[0]) == 'r' && Lower(value[1]) == 'u';
            return russian ? "Russian" : "English";
        }
    }
    return "English";
}

void Application::SetSystemLanguageForTests(std::optional<std::string> language) {
    State().systemLanguage = std::move(language);
}

bool Application::IsOpenableUrl(std::string_view url) {
    url = Trim(url);
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) {
        return false;
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        scheme += Lower(c);
    }
    const std::string_view rest = url.substr(colon + 1);
    const bool controls = std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would count as control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (controls) {
        return false;
    }
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    }
    return scheme == "mailto" && !rest.empty();
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        std::string shown(url);
        // Control characters become spaces so that the refused text cannot break the warning into
        // several lines.
        std::replace_if(
            shown.begin(), shown.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
        Log::Warning("OpenURL: refused \"" + shown +
                     "\": only http, https and mailto links are opened");
        return false;
    }
    // Trimmed the same way as in the check, so the opener gets exactly the text that was accepted.
    // It travels as one argument without a shell, so characters such as & keep their plain
    // meaning.
    const std::string link(Trim(url));
    if (const UrlOpener& opener = State().urlOpener) {
        return opener(link);
    }
    if (!SpawnDetached({"xdg-open", link})) {
        Log::Warning("OpenURL: could not start xdg-open");
        return false;
    }
    // True means that xdg-open was started, not that it managed to open the link.
    return true;
}

void Application::SetUrlOpenerForTests(UrlOpener opener) {
    State().urlOpener = std::move(opener);
}

void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ClearQuitRequest() {
    State().quit = false;
}

int Application::targetFrameRate() {
    return Time::targetFrameRate();
}
void Application::targetFrameRate(int rate) {
    Time::targetFrameRate(rate);
}
int Application::sleepTimeout() {
    return Screen::sleepTimeout();
}
void Application::sleepTimeout(int value) {
    Screen::sleepTimeout(value);
}

RuntimePlatform Application::platform() {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::Desktop;
#endif
}

bool Application::isMobile() {
    return platform() == RuntimePlatform::Android;
}

// The bridge is created on first use and again after a null was set. The returned reference ends
// when SetAndroidBridgeForTests replaces the bridge.
AndroidBridge& Application::androidBridge() {
    ApplicationState& state = State();
    if (!state.bridge) {
        state.bridge = std::make_unique<DesktopAndroidBridge>();
    }
    return *state.bridge;
}

void Application::SetAndroidBridgeForTests(std::unique_ptr<AndroidBridge> bridge) {
    State().bridge = std::move(bridge);
}

}  // namespace Platform
