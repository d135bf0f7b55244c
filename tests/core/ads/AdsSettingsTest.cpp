/*
 * Checks how AdsSettings stores a downloaded text in a cache file, reads it back when a later
 * download fails, and applies empty settings when the cache cannot be used. The fixture points the
 * data folder at a scratch folder and installs an in-memory preference store before it creates the
 * component, and TearDown undoes both. Tests hand results straight to DownloadFinished and
 * DownloadError in place of a real download. The parameterised suite reuses the fixture and lets a
 * function in the parameter spoil the cache before the load.
 */
#include "core/ads/AdsSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "support/ScratchFolder.h"

namespace Orvel::Core::AdsSystem {
namespace {

namespace fs = std::filesystem;
using Platform::LogLevel;
using ZoneControl::Testing::ScratchFolder;

// Relative to the data folder, so tests join it to data.path() or hand it to data.Write().
const fs::path kCache = fs::path("Files") / "AdsSettings.xml";

class AdsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataFolder::Override(data.path());
        auto memory = std::make_unique<Platform::MemoryPreferenceStore>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        // Tests use it to look at the stored keys directly.
        store = memory.get();
        Platform::PreferenceStore::SetCurrent(std::move(memory));
        settings = scene.CreateObject("Settings")->AddComponent<AdsSettings>();
    }
    void TearDown() override {
        Platform::DataFolder::Override({});
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    // A second component over the same folder and store stands for the next run of the game: it
    // shares the files and preferences but none of the first one's memory.
    AdsSettings* Fresh() { return scene.CreateObject("Again")->AddComponent<AdsSettings>(); }

    ScratchFolder data{"ads"};
    ScratchFolder elsewhere{"elsewhere"};
    Platform::Scene scene;
    Platform::MemoryPreferenceStore* store = nullptr;
    AdsSettings* settings = nullptr;
};

TEST_F(AdsSettingsTest, ADownloadIsCachedAndReadBackOnTheNextRun) {
    // Cyrillic letters and the final newline show that the text comes back byte for byte.
    const std::string text = "<settings banner=\"1\">Привет</settings>\n";
    EXPECT_FALSE(settings->ready());
    settings->DownloadFinished({AdsSettings::WebResult::Kind::Finished, text});
    EXPECT_TRUE(settings->ready());
    // With -1 as the default, a missing key cannot pass for a stored 0.
    EXPECT_EQ(store->GetInt("AdsControllerFirstLaunch", -1), 0);

    AdsSettings* next = Fresh();
    Platform::CaptureLog log;
    // The failed download is what sends the component to the cache. The empty log shows that a
    // good cache is read without a message.
    next->DownloadError({AdsSettings::WebResult::Kind::Failed, ""});
    EXPECT_TRUE(next->ready());
    EXPECT_EQ(next->appliedSettings(), text);
    EXPECT_TRUE(log.lines.empty());
    // Only the cache is left in its folder: no temporary files.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data.path() / "Files")) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(AdsSettingsTest, ResultsOfTheWrongKindAreIgnored) {
    settings->DownloadFinished({AdsSettings::WebResult::Kind::Failed, "x"});
    // The error handler acts on Failed, as the test above shows, but neither on Finished nor on
    // InProgress. Otherwise a download still running would already make the settings ready.
    settings->DownloadError({AdsSettings::WebResult::Kind::Finished, "x"});
    settings->DownloadError({AdsSettings::WebResult::Kind::InProgress, "x"});
    EXPECT_FALSE(settings->ready());
    EXPECT_FALSE(fs::exists(AdsSettings::CachePath()));
}

// A cache that cannot be trusted applies the empty settings with one line and stays in place.
struct BadCache {
    const char* name;
    // Parameters are built before a fixture exists, so the folders are passed in when the test
    // runs.
    std::function<void(const ScratchFolder& data, const ScratchFolder& elsewhere)> make;
    LogLevel level;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const BadCache& cache, std::ostream* out) {
    *out << cache.name;
}

class AdsSettingsBadCacheTest : public AdsSettingsTest,
                                public ::testing::WithParamInterface<BadCache> {};

TEST_P(AdsSettingsBadCacheTest, GivesTheDefaultsWithOneLine) {
    GetParam().make(data, elsewhere);
    Platform::CaptureLog log;
    settings->LoadLocalSettings();
    EXPECT_TRUE(settings->ready());
    EXPECT_EQ(settings->appliedSettings(), "");
    EXPECT_EQ(log.lines.size(), 1u);
    // Together with the total of one line above, this rules out further messages at other levels.
    EXPECT_EQ(log.Count(GetParam().level), 1u);
    EXPECT_EQ(store->GetInt("AdsControllerFirstLaunch", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Caches, AdsSettingsBadCacheTest,
    ::testing::Values(
        BadCache{"Missing", [](auto&, auto&) {}, LogLevel::Info},
        BadCache{"NulBytes",
                 [](auto& data, auto&) { data.Write(kCache, std::string("<a>\0</a>", 8)); },
                 LogLevel::Warning},
        BadCache{"NotUtf8", [](auto& data, auto&) { data.Write(kCache, "<a>\xc3\x28\xff</a>"); },
                 LogLevel::Warning},
        BadCache{"TooLarge",
                 [](auto& data, auto&) {
                     // One byte over the limit, the smallest size that has to be refused.
                     data.Write(kCache, std::string(AdsSettings::kMaxSettingsBytes + 1, 'a'));
                 },
                 LogLevel::Warning},
        BadCache{"AFolder", [](auto& data, auto&) { fs::create_directories(data.path() / kCache); },
                 LogLevel::Warning},
        BadCache{"ALinkToAnotherFile",
                 [](auto& data, auto& elsewhere) {
                     // The target is readable, so the empty result comes from refusing the link
                     // and not from a failed read.
                     elsewhere.Write("secret", "not settings");
                     fs::create_directories(data.path() / "Files");
                     fs::create_symlink(elsewhere.path() / "secret", data.path() / kCache);
                 },
                 LogLevel::Warning},
        BadCache{"ALinkedFolder",
                 [](auto& data, auto& elsewhere) {
                     // Here the file itself is an ordinary one and its parent folder is the link,
                     // so a check of the last path component alone would miss it.
                     elsewhere.Write("AdsSettings.xml", "<linked/>");
                     fs::create_directory_symlink(elsewhere.path(), data.path() / "Files");
                 },
                 LogLevel::Warning},
        BadCache{"APipe",
                 [](auto& data, auto&) {
                     fs::create_directories(data.path() / "Files");
                     // Opening a pipe for reading normally blocks until a writer appears, so a
                     // loader that simply opened the path would hang here. ASSERT_EQ leaves just
                     // this lambda, and the test body goes on.
                     ASSERT_EQ(::mkfifo((data.path() / kCache).c_str(), 0600), 0);
                 },
                 LogLevel::Warning}),
    [](const ::testing::TestParamInfo<BadCache>& info) { return std::string(info.param.name); });

TEST_F(AdsSettingsTest, ADownloadIsNeverWrittenThroughALinkedFolder) {
    fs::create_directory_symlink(elsewhere.path(), data.path() / "Files");
    Platform::CaptureLog log;
    settings->DownloadFinished({AdsSettings::WebResult::Kind::Finished, "<s/>"});
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // Refusing to write the cache does not cost the download: the text is still applied for this
    // run.
    EXPECT_EQ(settings->appliedSettings(), "<s/>");
}

TEST_F(AdsSettingsTest, ADownloadReplacesALinkedCacheWithoutWritingThroughIt) {
    elsewhere.Write("victim", "keep");
    fs::create_directories(data.path() / "Files");
    fs::create_symlink(elsewhere.path() / "victim", data.path() / kCache);
    settings->DownloadFinished({AdsSettings::WebResult::Kind::Finished, "<fresh/>"});
    // The link itself gives way to a regular file. Opening the path for writing would have
    // followed it and overwritten the victim.
    EXPECT_FALSE(fs::is_symlink(data.path() / kCache));

    Platform::CaptureLog log;
    AdsSettings* next = Fresh();
    next->LoadLocalSettings();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(next->appliedSettings(), "<fresh/>");
    std::ifstream victim(elsewhere.path() / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
}

TEST_F(AdsSettingsTest, StoredBooleansReadBackAndDefaultToTrue) {
    EXPECT_TRUE(settings->RestoreBool("useSound"));
    // Reading the default must not store it.
    EXPECT_FALSE(store->HasKey("useSound"));
    settings->StoreBool("useSound", false);
    EXPECT_FALSE(settings->RestoreBool("useSound"));
    // StoreBool also saves, so the caller needs no separate save.
    EXPECT_FALSE(store->HasUnsavedChanges());
    // A stored 2 reads as false, so the value is not simply tested for being non-zero.
    store->SetInt("useSound", 2);
    EXPECT_FALSE(settings->RestoreBool("useSound"));
}

TEST_F(AdsSettingsTest, TheRequestAddressIsBuiltWhenCreated) {
    Platform::GameObject* object = scene.CreateObject("Remote");
    {
        Platform::SceneBuild build(scene);
        auto* remote = object->AddComponent<AdsSettings>();
        // Both fields are set after AddComponent but before the build scope closes, and the
        // address still contains them. It is the URL, then the identifier, then the market
        // parameter.
        remote->adsSettingsURL = "https://example.org/ads?app=";
        remote->applicationIdentifier = "zonecontrol";
    }
    EXPECT_EQ(object->GetComponent<AdsSettings>()->remoteSettingsAddress(),
              "https://example.org/ads?app=zonecontrol&market=android");
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem
