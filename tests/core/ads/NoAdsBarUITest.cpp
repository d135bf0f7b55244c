/*
 * Checks the bar that sells advert-free time: its two localized texts, the time a purchase adds to
 * the timer, and the formatting of durations. The fixture writes a small language table to disk
 * and loads it into the static LocalizationManager, so the texts pass through the real lookup.
 * MakeBar builds the bar with its labels and timer as one unit. SetUp must set the resource root
 * before reading the table, and TearDown resets the shared state before it deletes the files.
 */
#include "core/ads/NoAdsBarUI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/LocalizationManager.h"
#include "core/ui/DownTimer.h"
#include "platform/Application.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {
namespace {

namespace fs = std::filesystem;
using LocalizationSystem::LanguageCode;
using LocalizationSystem::LocalizationManager;
using Platform::LogLevel;

// A resource root with one language table, an empty store and an English device.
class NoAdsBarUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
        Platform::Application::SetSystemLanguageForTests("English");
        Platform::Time::Reset();
        const char* tmp = std::getenv("ZC_TEST_TMP");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test name give each test its own folder, so tests running in parallel do
        // not delete one another's files.
        root = (tmp ? fs::path(tmp) : fs::temp_directory_path() / "zc-ads") /
               (std::string(test->test_suite_name()) + "." + test->name());
        // Clears what an aborted run may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "Localization");
        // The stream is a temporary that closes at the end of the statement, so the table is
        // completely on disk before it is read.
        std::ofstream(root / "Localization" / "Shop.csv", std::ios::binary)
            << "Key,English,Russian\n"
               "Shop/NoAdsValue,No adverts for {0},Без рекламы {0}\n"
               "Shop/NoAdsCost,{0} advert = {1} min,{0} реклама = {1} мин\n"
               "Shop/Other,Free for {0},Свободно {0}\n";
        Platform::Resources::SetRoot(root);
        LocalizationManager::Reset();
        LocalizationManager::Read("Localization");
    }
    void TearDown() override {
        LocalizationManager::Reset();
        Platform::Resources::SetRoot({});
        Platform::Application::SetSystemLanguageForTests(std::nullopt);
        Platform::PreferenceStore::SetCurrent(nullptr);
        fs::remove_all(root);
    }

    NoAdsBarUI* MakeBar(const std::string& key = "") {
        // The bar is added before its fields are filled in, so the build scope stays open until
        // the key, labels and timer are all set.
        Platform::SceneBuild build(scene);
        Platform::GameObject* object = scene.CreateObject("NoAds");
        valueText = scene.CreateObject("Value", object)->AddComponent<Platform::Text>();
        costText = scene.CreateObject("Cost", object)->AddComponent<Platform::Text>();
        timer = scene.CreateObject("Timer", object)->AddComponent<UIControls::DownTimer>();
        timer->prefsKey = "noAdsTime";
        // Twelve minutes, which is not a multiple of the five minutes that a purchase adds, so the
        // upper limit can be seen at work.
        timer->timeMax = 720.0f;
        bar = object->AddComponent<NoAdsBarUI>();
        bar->key = key;
        bar->valueText = valueText;
        bar->costText = costText;
        bar->downTimer = timer;
        return bar;
    }

    fs::path root;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    NoAdsBarUI* bar = nullptr;
    Platform::Text* valueText = nullptr;
    Platform::Text* costText = nullptr;
    UIControls::DownTimer* timer = nullptr;
};

TEST_F(NoAdsBarUITest, TheCostTextFollowsTheLanguage) {
    MakeBar();
    // Filled in by building the bar, without a call from the test.
    EXPECT_EQ(costText->text, "1 advert = 5 min");
    driver.Step();
    LocalizationManager::SetLanguage(LanguageCode::Russian);
    // The text changes with the language at once, with no frame in between.
    EXPECT_EQ(costText->text, "1 реклама = 5 мин");
}

TEST_F(NoAdsBarUITest, TheValueTextShowsTheDurationWithItsKeyOrTheValueKey) {
    MakeBar("Shop/Other");
    bar->SetValue();
    EXPECT_EQ(valueText->text, "Free for 10:30:00");
    // An empty key falls back to the general text under Shop/NoAdsValue.
    bar->key = "";
    bar->SetValue();
    EXPECT_EQ(valueText->text, "No adverts for 10:30:00");
    EXPECT_EQ(bar->GetTime(), std::chrono::hours(10) + std::chrono::minutes(30));
}

TEST_F(NoAdsBarUITest, AMissingTextLeavesTheTargetAsItWasWithOneLine) {
    MakeBar("Shop/Missing");
    valueText->text = "before";
    // Capturing starts after the bar is built, so the one error counted belongs to SetValue.
    Platform::CaptureLog log;
    bar->SetValue();
    EXPECT_EQ(valueText->text, "before");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(NoAdsBarUITest, EachPurchaseAddsItsMinutesUpToTheTimersLength) {
    MakeBar();
    // Takes off more than the timer can hold. It stops at 0 and does not go negative, since the
    // first purchase brings it to exactly 300.
    timer->AddTime(-100, 0);  // empty
    std::vector<float> remaining;
    for (int i = 0; i < 3; ++i) {
        bar->AddCost();
        // GetCurrentValue is a fraction of the full length, so multiplying by timeMax gives
        // seconds.
        remaining.push_back(timer->GetCurrentValue() * timer->timeMax);
    }
    // A purchase adds 300 seconds. The third would make 900 and is cut to 720.
    EXPECT_EQ(remaining, (std::vector<float>{300.0f, 600.0f, 720.0f}));
}

TEST(NoAdsBarUIDurationTest, DurationsReadAsHoursMinutesAndSeconds) {
    using std::chrono::seconds;
    // 37800 seconds are 10 * 3600 + 30 * 60.
    EXPECT_EQ(NoAdsBarUI::DurationText(seconds(37800)), "10:30:00");
    EXPECT_EQ(NoAdsBarUI::DurationText(seconds(65)), "00:01:05");
    // Hours run past 24 and do not turn into days.
    EXPECT_EQ(NoAdsBarUI::DurationText(seconds(90000)), "25:00:00");
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem
