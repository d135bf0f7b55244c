/*
 * Checks which folder DataFolder chooses from the environment and that an override goes before
 * that choice. Only paths are compared, so the folders named here need not exist. Environment and
 * override belong to the whole process, hence the fixture saves the variables and clears the
 * override after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DataFolder.h"

namespace fs = std::filesystem;
using Platform::DataFolder;

namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, an empty one as an empty string, so both
            // come back as they were.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Set(name, value ? value->c_str() : nullptr);
        }
        DataFolder::Override({});
    }
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DataFolderTest, DefaultFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;  // empty: "<current folder>/.zonecontrol"
    };
    // An absolute XDG_DATA_HOME wins. When it is unset, empty or relative, HOME with
    // ".local/share" takes its place, and without a usable HOME the current folder is used.
    const Case cases[] = {
        {"/data/xdg", "/home/u", "/data/xdg/zonecontrol"},
        {"/data/xdg", nullptr, "/data/xdg/zonecontrol"},
        {nullptr, "/home/u", "/home/u/.local/share/zonecontrol"},
        {"", "/home/u", "/home/u/.local/share/zonecontrol"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/zonecontrol"},
        {nullptr, nullptr, {}},
        {nullptr, "", {}},
    };
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        // The fallback depends on where the test is run, so it is computed here instead of
        // standing in the table.
        const fs::path expected =
            c.expected.empty() ? fs::current_path() / ".zonecontrol" : c.expected;
        EXPECT_EQ(DataFolder::Default(), expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
    // HOME can keep whatever value it has, because an absolute XDG_DATA_HOME settles the default.
    Set("XDG_DATA_HOME", "/data/xdg");
    DataFolder::Override("/tmp/elsewhere");
    EXPECT_EQ(DataFolder::Get(), fs::path("/tmp/elsewhere"));
    DataFolder::Override({});
    EXPECT_EQ(DataFolder::Get(), fs::path("/data/xdg/zonecontrol"));
}

}  // namespace
