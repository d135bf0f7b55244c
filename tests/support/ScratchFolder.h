#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace ZoneControl::Testing {

// An empty folder of the current test's own, under ZC_TEST_TMP (set by ctest to the build
// tree) or the system's temporary folder, removed again when the test is done. The name holds
// the test's name and the process id, so tests running in parallel never share one.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix) {
        const char* root = std::getenv("ZC_TEST_TMP");
        const std::filesystem::path base =
            root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(prefix) + "-" +
                           (test ? std::string(test->test_suite_name()) + "." + test->name()
                                 : std::string("outside-a-test")) +
                           "-" + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = base / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `text` byte for byte to a file below the folder, making its folders.
    void Write(const std::filesystem::path& relative, std::string_view text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace ZoneControl::Testing
