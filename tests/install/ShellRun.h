#pragma once

// What the install and package tests share: running shell commands with their output kept,
// and the folders they stage things in.
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ZoneControl::Testing {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command` with sh, its output kept in files named `name` under `folder`.
inline Outcome RunShell(const std::string& command, const std::filesystem::path& folder,
                        const std::string& name) {
    const std::filesystem::path out = folder / (name + ".out");
    const std::filesystem::path err = folder / (name + ".err");
    const std::string line =
        "{ " + command + "; } >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int raw = std::system(line.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

// An empty folder under the system's temporary folder (never under the build folder: an
// installed program is outside it), removed with everything in it at the end.
class StagingFolder {
public:
    explicit StagingFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~StagingFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ZoneControl::Testing
