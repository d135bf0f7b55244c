/*
 * Checks the rules that decide at which screen changes adverts are requested, first alone and then
 * wired to a screen stack. AdsConfig::Apply takes one showing or hiding and returns how many
 * adverts to ask for, keeping a running count of hidings in the config itself. ScreenAdsManager
 * applies the entries listed for the screen concerned and passes requests to the broker. Since the
 * broker logs a request as one Info line, the tests count log lines. The manager follows the
 * stack's events until it is destroyed.
 */
#include "core/ads/ScreenAdsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "core/ads/AdsConfig.h"
#include "core/ads/AdsShop.h"
#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::ScreenSystem {
namespace {

using Platform::LogLevel;

// Which of ten events (S = shown, H = hidden) ask for how many adverts.
struct ConfigCase {
    const char* name;
    AdsConfig config;
    const char* events;
    std::vector<int> requests;
};

// Gives GoogleTest a readable name to print, as it cannot print the config by itself.
void PrintTo(const ConfigCase& c, std::ostream* out) {
    *out << c.name;
}

AdsConfig Config(bool onShow, bool onHide, bool hideCount, bool byCount, int step) {
    AdsConfig config;
    config.showAdsOnShow = onShow;
    config.showAdsOnHide = onHide;
    config.showAdsOnHideCount = hideCount;
    config.showAdsByCount = byCount;
    config.showAdsByCountStep = step;
    return config;
}

class AdsConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(AdsConfigTest, AsksForAdvertsAtTheRightEvents) {
    // A copy, because Apply moves the counter inside the config and the parameter is constant.
    AdsConfig config = GetParam().config;
    std::vector<int> requests;
    for (const char* event = GetParam().events; *event; ++event) {
        requests.push_back(config.Apply(*event == 'S'));
    }
    EXPECT_EQ(requests, GetParam().requests);
}

// With step 3, hidings count 1, 2, 3 and the third asks for an advert, then the count starts over.
// In HSSHSH with step 2 the showings leave the count alone, so the fourth event, the second
// hiding, asks. When plain hiding and counting are both on, their requests add up to 1, 2, 1, 2. A
// step of zero or less behaves like a step of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigTest,
    ::testing::Values(
        ConfigCase{"Nothing", Config(false, false, false, false, 1), "SHSH", {0, 0, 0, 0}},
        ConfigCase{"EveryShowing", Config(true, false, false, false, 5), "SHSH", {1, 0, 1, 0}},
        ConfigCase{"EveryHiding", Config(false, true, false, false, 5), "SHSH", {0, 1, 0, 1}},
        ConfigCase{"EveryThirdHiding",
                   Config(false, false, true, true, 3),
                   "HHHHHHH",
                   {0, 0, 1, 0, 0, 1, 0}},
        ConfigCase{"ShowingsAreNotCounted",
                   Config(false, false, true, true, 2),
                   "HSSHSH",
                   {0, 0, 0, 1, 0, 0}},
        ConfigCase{"CountNeedsHideCount", Config(false, false, false, true, 1), "HH", {0, 0}},
        ConfigCase{"HidingAndCountAddUp", Config(false, true, true, true, 2), "HHHH", {1, 2, 1, 2}},
        ConfigCase{"StepZeroCountsEveryHiding", Config(false, false, true, true, 0), "HH", {1, 1}},
        ConfigCase{
            "NegativeStepCountsEveryHiding", Config(false, false, true, true, -4), "HH", {1, 1}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

TEST(AdsConfigCountTest, ACountAtTheTopOfTheRangeStartsAgainInsteadOfOverflowing) {
    AdsConfig config = Config(false, false, true, true, 1);
    // Adding one to INT_MAX would overflow a signed int, which is undefined behaviour. The count
    // restarts at 1 instead, and with a step of 1 that already asks for an advert.
    config.showAdsByCountStepCurrent = INT_MAX;
    EXPECT_EQ(config.Apply(false), 1);
    EXPECT_EQ(config.showAdsByCountStepCurrent, 1);
}

// A screen stack with two screens, the broker and the placement rules.
class ScreenAdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Screens");
        menu = scene.CreateObject("Menu", root)->AddComponent<BaseScreen>();
        shop = scene.CreateObject("Shop", root)->AddComponent<BaseScreen>();
        screens = root->AddComponent<ScreenManager>();
        screens->defaultScreen = menu;
        broker = scene.CreateObject("AdsShop")->AddComponent<Core::AdsShop>();
        // Turns on the Info lines that Requests() counts.
        broker->useDebugLogs = true;
    }

    ScreenAdsManager* MakeManager() {
        auto* manager = scene.CreateObject("ScreenAds")->AddComponent<ScreenAdsManager>();
        AdsConfig onShow;
        onShow.showAdsOnShow = true;
        AdsConfig everySecond = Config(false, false, true, true, 2);
        // The shop has two entries with separate counters: one asks at a showing, the other at
        // every second hiding. The menu's default config asks for nothing.
        manager->screenAds = {{shop, onShow}, {menu, AdsConfig{}}, {shop, everySecond}};
        // The manager gets its first frame after its entries are set, and the screen tests depend
        // on it listening to the stack from then on.
        driver.Step();
        return manager;
    }

    std::size_t Requests() const { return log.Count(LogLevel::Info); }

    // Comes before the scene so that it is destroyed last and still catches teardown messages.
    Platform::CaptureLog log;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.05f};
    BaseScreen* menu = nullptr;
    BaseScreen* shop = nullptr;
    ScreenManager* screens = nullptr;
    Core::AdsShop* broker = nullptr;
};

TEST_F(ScreenAdsManagerTest, EveryEntryOfTheScreenShownOrHiddenApplies) {
    ScreenAdsManager* manager = MakeManager();
    manager->ScreenShow(menu);
    EXPECT_EQ(Requests(), 0u);
    manager->ScreenShow(shop);
    // The first shop entry asks, and the counting entry ignores the showing.
    EXPECT_EQ(Requests(), 1u);
    manager->ScreenHide(shop);
    EXPECT_EQ(Requests(), 1u);
    manager->ScreenHide(shop);  // the second counted hiding
    EXPECT_EQ(Requests(), 2u);
    // A null screen matches no entry, and the counts stay as they were.
    manager->ScreenHide(nullptr);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(ScreenAdsManagerTest, FollowsTheScreenStackUntilDestroyed) {
    ScreenAdsManager* manager = MakeManager();
    // Drops what the first frame may have logged, so the check below sees just the change of
    // screen.
    log.Clear();
    screens->Show(shop);
    // Twenty frames of 0.05 seconds let the stack carry out the change to the shop.
    driver.StepSeconds(1.0f);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[ADS](Regular) TryToShowVideoBannerSkippable"});

    scene.Destroy(manager->gameObject());
    driver.Step();
    // The manager must take its listeners off the stack, or the next screen change would call a
    // destroyed object.
    EXPECT_EQ(screens->onScreenShow.RuntimeCount(), 0u);
    EXPECT_EQ(screens->onScreenHide.RuntimeCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(ScreenAdsManagerAloneTest, WithoutAScreenStackItStaysIdleAndSaysSo) {
    // Outlives the inner block, so that the message written when the manager goes away is captured
    // as well.
    Platform::CaptureLog log;
    {
        Platform::Scene scene;
        Platform::HeadlessDriver driver{scene};
        auto* manager = scene.CreateObject("ScreenAds")->AddComponent<ScreenAdsManager>();
        driver.Step();
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"ScreenManager.instance is NULL!"});
        scene.Destroy(manager->gameObject());
        driver.Step();
    }
    // The missing stack is reported twice: in the first frame, when the manager looks for it to
    // listen, and again when it is destroyed.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"ScreenManager.instance is NULL!",
                                        "ScreenManager.instance is NULL!"}));
}

}  // namespace
}  // namespace Orvel::ScreenSystem
