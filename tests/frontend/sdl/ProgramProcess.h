#pragma once

#include <fcntl.h>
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
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace ZoneControl::Testing {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ASAN_OPTIONS for a child program that loads the X11 and D-Bus libraries: they keep a little
// memory to the end, so leaks are not counted there; its own memory errors still fail it.
inline std::string NoLeakCheckOptions() {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const bool given = sanitizer && *sanitizer;
    return std::string("ASAN_OPTIONS=") + (given ? sanitizer : "") + (given ? ":" : "") +
           "detect_leaks=0";
}

// The game program's environment for a window without a display server: SDL's dummy video
// driver draws into memory, which is all the automation options need.
inline std::vector<std::string> DummyWindowEnvironment() {
    return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", NoLeakCheckOptions()};
}

// A program (arguments[0]) started in the background with this process's environment, the
// `extra` variables replacing any of the same name, and its output into `log`; killed when the
// object goes. The limits of the waits only bound a program that hangs.
class ProgramProcess {
public:
    ProgramProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
                   std::filesystem::path log)
        : log_(std::move(log)) {
        std::vector<std::string> environment = extra;
        for (char** entry = environ; *entry; ++entry) {
            const std::string line = *entry;
            const std::string name = line.substr(0, line.find('=') + 1);
            if (std::none_of(extra.begin(), extra.end(),
                             [&](const std::string& own) { return own.rfind(name, 0) == 0; })) {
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
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramProcess() { Kill(); }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    std::string output() const { return ReadAll(log_); }

    // True once the output holds a line starting with `start`; false when the program ended
    // first.
    bool WaitForLine(const std::string& start, int limitSeconds) {
        for (int waited = 0; pid_ > 0 && waited < limitSeconds * 20; ++waited) {
            const std::string text = output();
            if (text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos) {
                return true;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The exit status, or none when the program did not start, died of a signal or had to
    // be killed.
    std::optional<int> Finish(int limitSeconds) {
        int status = 0;
        for (int waited = 0; pid_ > 0 && waited < limitSeconds * 20; ++waited) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Kill();
        return std::nullopt;
    }

    // Stopped, the program writes nothing more, but keeps what it holds.
    void Freeze() {
        if (pid_ > 0) {
            kill(pid_, SIGSTOP);
        }
    }

    // The way a crash ends it: nothing of the program runs after.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
};

// Runs a program to its end (see ProgramProcess); its exit status, or none.
inline std::optional<int> RunProgram(const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& extra,
                                     const std::filesystem::path& log, int limitSeconds) {
    return ProgramProcess(arguments, extra, log).Finish(limitSeconds);
}

}  // namespace ZoneControl::Testing
