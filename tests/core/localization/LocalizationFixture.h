/*
 * Gives each test a private platform to run LocalizationManager on: SetUp replaces the
 * process-wide preference store, system language and resource root, and TearDown puts them back.
 * Both reset the manager, so no state passes between tests. Tests write their files below root_
 * before the call that should find them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/localization/KeyNotFoundError.h"
#include "core/localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

namespace LocalizationTest {

namespace fs = std::filesystem;

// A resource root of its own, an empty in-memory store, an English device and the language
// service as before its first use.
class LocalizationFixture : public ::testing::Test {
protected:
    using LocalizationManager = Orvel::Core::LocalizationSystem::LocalizationManager;

    void SetUp() override {
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // Taken before the move, which hands over ownership; the pointer may be used only until
        // TearDown replaces the store.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
        Platform::Application::SetSystemLanguageForTests("English");
        const char* tmp = std::getenv("ZC_TEST_TMP");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = (tmp ? fs::path(tmp) : fs::temp_directory_path() / "zc-localization") /
                (std::string(test->test_suite_name()) + "." + test->name());
        // Clears what an aborted earlier run of the same test may have left.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Localization");
        Platform::Resources::SetRoot(root_);
        LocalizationManager::Reset();
    }
    void TearDown() override {
        LocalizationManager::Reset();
        Platform::Resources::SetRoot({});
        Platform::Application::SetSystemLanguageForTests(std::nullopt);
        Platform::PreferenceStore::SetCurrent(nullptr);
        fs::remove_all(root_);
    }

    void Write(const std::string& relative, const std::string& bytes) const {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        // Binary mode keeps line ends and image bytes as given, and the temporary stream closes
        // the file within this statement.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void WriteTable(const std::string& name, const std::string& text) const {
        Write("Localization/" + name, text);
    }
    // Asks the store directly, so checking the saved value does not itself count as a first use of
    // the manager.
    std::string Stored() const { return store_->GetString("currentLang", "<absent>"); }

    // The text, or the error's type and message.
    static std::string LookUp(const std::function<std::string()>& lookup) {
        try {
            return lookup();
        } catch (const Orvel::Core::LocalizationSystem::KeyNotFoundError& error) {
            return std::string("KeyNotFoundError: ") + error.what();
        }
    }

    // A PNG file's signature and header: all the loader reads.
    static std::string Png() {
        // The length is given because the literal contains zero bytes: 8 of signature, 4 of chunk
        // length, 4 of chunk type and 13 of header data make 29.
        return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0",
                           29) +
               std::string(4, '\0');
    }

    // A PCM WAV file with one silent sample.
    static std::string Wav() {
        auto le = [](std::uint32_t value, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i) {
                out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
            }
            return out;
        };
        // The RIFF size 38 is 4 for "WAVE", 24 for the format chunk and 10 for the data chunk;
        // 16000 is 8000 samples of 2 bytes.
        return "RIFF" + le(38, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
               le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(2, 4) + le(0, 2);
    }

    Platform::MemoryPreferenceStore* store_ = nullptr;
    fs::path root_;
};

}  // namespace LocalizationTest
