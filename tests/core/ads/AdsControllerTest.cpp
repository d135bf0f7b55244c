/*
 * Drives AdsController frame by frame, both as it is, with no advert network, and through a
 * subclass that can set the state a network would. The tests follow a request from the readiness
 * check to its answer, then the creation and survival of the single instance, the debug output and
 * the stored consent. The preference store, the clock, the sleep timeout and the debug-build
 * override are static state, so the fixture sets or clears them around each test.
 */
#include "core/ads/AdsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/DebugConsole.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {
namespace {

using Platform::Log;
using Platform::LogLevel;

// Stands in for a network integration: it may set the state only a network sets.
class NetworkedController : public AdsController {
public:
    using AdsController::AdFinished;
    using AdsController::inited;
    using AdsController::showing;
};

class AdsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        auto memory = std::make_unique<Platform::MemoryPreferenceStore>();
        // The pointer is taken before the move hands the store over. It does not own the store and
        // must not be used once TearDown has replaced it.
        store = memory.get();
        Platform::PreferenceStore::SetCurrent(std::move(memory));
        // Starts from the system setting, so that kNeverSleep seen after the first frame must come
        // from the controller.
        Platform::Screen::sleepTimeout(Platform::Screen::kSystemSetting);
    }
    void TearDown() override {
        // An empty optional drops the override, so one test's choice of build does not reach the
        // next.
        Platform::Application::SetDebugBuildForTests(std::nullopt);
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    // A started controller (its first frame has run).
    template <class T = AdsController>
    T* Started(bool debugging = false) {
        auto* controller = scene.CreateObject("Ads")->AddComponent<T>();
        controller->debugging = debugging;
        driver.Step();
        return controller;
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    Platform::MemoryPreferenceStore* store = nullptr;
};

// The banner counts as ready even with no network, while the other types do not; showing blocks
// the banner as well.
TEST_F(AdsControllerTest, OnlyTheBannerIsReadyAndNothingWhileShowing) {
    auto* controller = Started<NetworkedController>();
    struct Case {
        AdType type;
        bool showing;
        bool ready;
    };
    const Case cases[] = {
        {AdType::banner, false, true},         {AdType::interstitial, false, false},
        {AdType::skipablevideo, false, false}, {AdType::unskipablevideo, false, false},
        {AdType::banner, true, false},         {AdType::skipablevideo, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdTypeName(c.type) + (c.showing ? " showing" : ""));
        controller->showing = c.showing;
        EXPECT_EQ(controller->IsReady(c.type), c.ready);
    }
}

TEST_F(AdsControllerTest, FirstFrameKeepsTheScreenOnAndAsksForTheBanner) {
    Platform::DebugConsole console;
    Platform::CaptureLog log;
    auto* controller = scene.CreateObject("Ads")->AddComponent<AdsController>();
    controller->debugging = true;
    controller->console = &console;

    // A request made before the first frame gets no further than its first log line. The first
    // frame then asks for the banner by itself, which logs the same line with True and goes on to
    // a second one.
    controller->ShowAds(AdType::banner, nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Show ad banner False"}));

    log.Clear();
    driver.Step();
    EXPECT_EQ(Platform::Application::sleepTimeout(), Platform::Screen::kNeverSleep);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Show ad banner True",
                                                     "1 ShowAds banneris inited = False"}));

    log.Clear();
    EXPECT_TRUE(controller->IsReady(AdType::banner));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"showing = False", "banner is available"}));
    std::vector<std::string> copies;
    for (const Platform::LogLine& line : console.lines()) {
        copies.push_back(line.text);
    }
    // The console gets its own selection and wording: the tag appears here but not in the log, and
    // the lines about showing and inited are left out.
    EXPECT_EQ(copies, (std::vector<std::string>{"Show ad banner False", "Show ad banner True",
                                                "banner with tag: Untagged is available"}));
}

TEST_F(AdsControllerTest, AfterNoAdsEveryRequestButTheUnskippableVideoIsGrantedAtOnce) {
    auto* controller = scene.CreateObject("Ads")->AddComponent<AdsController>();
    controller->NoAds();  // before the first frame: granted even while not initialised
    EXPECT_TRUE(controller->IsNoAds());
    std::vector<std::string> answers;
    for (AdType type :
         {AdType::skipablevideo, AdType::unskipablevideo, AdType::interstitial, AdType::banner}) {
        // The answer comes within the call, as no frame is stepped; the unskippable video gets
        // none, so its callback leaves no entry.
        controller->ShowAds(type, [&answers, type](bool watched) {
            answers.push_back(AdTypeName(type) + (watched ? " true" : " false"));
        });
    }
    EXPECT_EQ(answers,
              (std::vector<std::string>{"skipablevideo true", "interstitial true", "banner true"}));
}

TEST_F(AdsControllerTest, WithoutANetworkTheVideoRequestIsNeverAnswered) {
    auto* controller = Started(true);
    int calls = 0;
    controller->onFinish = [&calls](bool) { ++calls; };
    Platform::CaptureLog log;
    // Both requests stop at the readiness check: each logs that its video is not available, and
    // onFinish is not called even after ten frames. A caller must not wait for an answer here.
    controller->TryToShowVideoBanner();
    controller->TryToShowVideoBannerSkippable();
    driver.Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"showing = False", "unskipablevideo is not available",
                                        "showing = False", "skipablevideo is not available"}));
}

TEST_F(AdsControllerTest, ANetworkAnswersEveryRequestOnceAndInOrder) {
    auto* controller = Started<NetworkedController>();
    controller->inited = true;
    int hookCalls = 0;
    controller->onFinish = [&hookCalls](bool) { ++hookCalls; };
    std::vector<std::string> answers;
    const auto record = [&answers](std::string name) {
        return [&answers, name](bool watched) {
            answers.push_back(name + (watched ? " true" : " false"));
        };
    };
    controller->ShowAds(AdType::skipablevideo, record("first"));
    // A second request before the first advert ended answers the first one as not watched.
    controller->ShowAds(AdType::interstitial, record("second"));
    controller->AdFinished(true);
    // The call above used up the pending callback, so this one answers nobody.
    controller->AdFinished(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second true"}));
    // The hook set earlier hears neither answer; both go to the callbacks passed to ShowAds.
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(AdsControllerTest, InstanceCreatesTheControllerOnceAndDuplicatesRemoveThemselves) {
    AdsController* created = AdsController::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "AdsController");
    EXPECT_EQ(AdsController::instance(), created);

    Platform::GameObject* duplicate = scene.CreateObject("Second");
    duplicate->AddComponent<AdsController>();
    Platform::CaptureLog log;
    // The duplicate removes its whole game object within one frame, so the search by name finds
    // nothing.
    driver.Step();
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(AdsController::instance(), created);
    EXPECT_EQ(scene.FindAll<AdsController>().size(), 1u);
}

// The controller starts as a child of Menu, so to outlive the load it must not go down with its
// parent. The new scene's controller meets an instance that already exists and removes itself,
// leaving the old one in place.
TEST_F(AdsControllerTest, SurvivesASceneLoadWhileTheNewScenesOwnControllerGoes) {
    Platform::GameObject* holder = scene.CreateObject("Menu");
    auto* controller = scene.CreateObject("Ads", holder)->AddComponent<AdsController>();
    scene.CreateObject("Board");
    driver.Step();

    scene.RequestLoad([](Platform::Scene& next) {
        next.CreateObject("Ads again")->AddComponent<AdsController>();
        next.CreateObject("Board");
    });
    driver.Step(2);
    EXPECT_EQ(scene.Find("Menu"), nullptr);
    EXPECT_EQ(scene.Find("Ads again"), nullptr);
    EXPECT_EQ(AdsController::instance(), controller);
    EXPECT_EQ(scene.FindAll<AdsController>().size(), 1u);
}

// The callback runs in both kinds of build, ahead of the hook; the reward hooks run only in a
// debug build, so the last close adds "cb true" alone.
TEST_F(AdsControllerTest, ADummyAdvertsCloseReachesTheCallbackAndDebugHooks) {
    auto* controller = Started();
    std::vector<std::string> heard;
    controller->dummyCallback = [&heard](bool b) { heard.push_back(b ? "cb true" : "cb false"); };
    controller->onDebugRewardTrue.AddListener([&heard] { heard.push_back("reward"); });
    controller->onDebugRewardFalse.AddListener([&heard] { heard.push_back("no reward"); });

    Platform::Application::SetDebugBuildForTests(true);
    controller->DummyAdClosed(true);
    controller->DummyAdClosed(false);
    Platform::Application::SetDebugBuildForTests(false);
    controller->DummyAdClosed(true);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"cb true", "reward", "cb false", "no reward", "cb true"}));
}

TEST_F(AdsControllerTest, ConsentIsStoredAtOnceAndOnlyOneReadsAsGiven) {
    auto* controller = Started();
    EXPECT_FALSE(controller->check());
    // Counted after the start, so a save made by the first frame is not mistaken for the
    // consent's. The -1 default below tells a missing key from a stored 0.
    const int saves = store->SaveCount();
    controller->AcceptGdprButton();
    EXPECT_EQ(store->GetInt("GDPR_Accepted", -1), 1);
    EXPECT_GT(store->SaveCount(), saves);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(controller->check());
    controller->RejectGdprButton();
    EXPECT_EQ(store->GetInt("GDPR_Accepted", -1), 0);
    store->SetInt("GDPR_Accepted", 2);
    EXPECT_FALSE(controller->check());
}

TEST_F(AdsControllerTest, ConsentDataLines) {
    auto* controller = Started(true);
    Platform::DebugConsole console;
    controller->console = &console;
    Platform::CaptureLog log;
    controller->SetGdprData(nullptr);
    controller->SetGdprDataA();
    controller->SetGdprDataB();
    controller->ClearGdprData();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "null", "Set GDPR Data A: ", "{key_A1: value_A1, key_A2: value_A2, key_A3: null}",
                  "Set GDPR Data B: ", "{key_B1: value_B1}", "Clearing GDPR Data"}));
    EXPECT_EQ(console.lines().size(), 3u);

    console.Clear();
    console.AttachToLog();
    // The console now also hears the log, and the line must still appear once, not twice.
    controller->ClearGdprData();
    EXPECT_EQ(console.lines().size(), 1u);
    console.DetachFromLog();

    // Turning debugging off silences the data call and the button call alike.
    controller->debugging = false;
    log.Clear();
    controller->SetGdprData(nullptr);
    controller->AcceptGdprButton();
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
}  // namespace Orvel::Core::AdsSystem
