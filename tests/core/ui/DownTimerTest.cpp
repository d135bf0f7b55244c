/*
 * Exercises a countdown whose remaining time is kept in the preference store: loading, saving,
 * running, firing at the end and formatting. SetUp installs an in-memory store, Boot builds a
 * fresh scene over it, and Run advances that scene, so a second Boot in one test sees what the
 * first one saved. At the default frame of 0.5 s and normal time scale, two frames make one second
 * of countdown. Two parameterised suites reuse the fixture for stored values and for the displayed
 * text.
 */
#include "core/ui/DownTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

// The expected log texts further down spell this key out, so changing it means changing them too.
constexpr const char* kKey = "noAdsTime";

// A timer with a text, a fill image and a slider in a scene that can be restarted over the
// same preference store, the way the application starts again after being closed.
class DownTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // Ownership moves to PreferenceStore on the next line, so the plain pointer has to be
        // taken first; it stays valid until TearDown replaces the current store.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the test's store is still
        // the current one.
        scene_.reset();
        Platform::PreferenceStore::SetCurrent(nullptr);
        Platform::Time::Reset();
    }

    DownTimer* Boot(const std::function<void(DownTimer&)>& setup = {}) {
        // Without this reset the assignment below would build the new scene before destroying the
        // old one, and the two would overlap. The ends counter is not cleared, so it adds up over
        // several boots in one test.
        scene_.reset();
        scene_ = std::make_unique<Platform::Scene>();
        Platform::SceneBuild build(*scene_);
        Platform::GameObject* root = scene_->CreateObject("Timer");
        timer = root->AddComponent<DownTimer>();
        timer->prefsKey = kKey;
        text = scene_->CreateObject("Label", root)->AddComponent<Platform::Text>();
        image = root->AddComponent<Platform::Image>();
        slider = root->AddComponent<Platform::Slider>();
        timer->texts = {text, nullptr};  // a missing text is skipped
        timer->image = image;
        timer->slider = slider;
        timer->onTimeEnd.AddListener([this] { ++ends; });
        // Runs after the default wiring and while the SceneBuild is still alive, so a test can
        // override any field set above.
        if (setup) {
            setup(*timer);
        }
        return timer;
    }

    void Run(int frames, float frameTime = 0.5f) {
        Platform::HeadlessDriver driver(*scene_, frameTime);
        driver.Step(frames);
    }

    // The fallback lies outside every value these tests store, so a missing key cannot pass for a
    // saved time.
    int Stored(int fallback = -999) const { return PlayerData::GetInt(kKey, fallback); }

    Platform::MemoryPreferenceStore* store_ = nullptr;
    std::unique_ptr<Platform::Scene> scene_;
    DownTimer* timer = nullptr;
    Platform::Text* text = nullptr;
    Platform::Image* image = nullptr;
    Platform::Slider* slider = nullptr;
    int ends = 0;
};

TEST_F(DownTimerTest, ResumesWhereItStoodAfterARestart) {
    Boot();
    EXPECT_EQ(timer->timeString(), "00:20");
    Run(1);  // the first frame starts the save cycle
    timer->StartTimer(false);
    Run(10);  // 5 s
    EXPECT_EQ(Stored(), 15);
    EXPECT_EQ(text->text, "00:15");
    // Bars follow whole-second changes: last drawn at 15.5 s left.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.775f);
    EXPECT_FLOAT_EQ(slider->value(), 0.775f);

    // The second boot gets a new timer and text, so 15 can only come from the store. Two more
    // frames then take 1 s off, giving 14.
    Boot();
    EXPECT_EQ(timer->timeString(), "00:15");
    EXPECT_EQ(text->text, "");  // not running: no time shown
    EXPECT_EQ(image->fillAmount(), 0.0f);
    timer->StartTimer(false);
    Run(2);
    EXPECT_EQ(timer->timeString(), "00:14");
}

TEST_F(DownTimerTest, ANonCyclicalTimerFiresOnceStopsAndStaysFull) {
    Boot([](DownTimer& t) { t.cyclical = false; });
    Run(1);
    timer->StartTimer(true);
    Run(60);  // 30 s: the end, then several saves while stopped
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->active);
    EXPECT_EQ(Stored(), 20);
    EXPECT_EQ(text->text, "");

    // The key holds the full 20 rather than 0, so this start must not log the message about an
    // empty timer.
    Platform::CaptureLog log;
    timer->StartTimer(false);
    EXPECT_EQ(timer->timeString(), "00:20");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DownTimerTest, ACyclicalTimerFiresEveryLapAndKeepsRunning) {
    Boot([](DownTimer& t) { t.timeMax = 2.0f; });
    timer->StartTimer(true);
    // With a 2 s length and 0.5 s frames a lap takes 5 frames, so 20 frames give 4 ends.
    Run(20);  // a lap is 4 steps down and the tick at zero
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(timer->active);
}

TEST_F(DownTimerTest, FinishingResetsTheKeyToFull) {
    Boot();
    Run(1);
    timer->StartTimer(true);
    Run(10);
    // Passing false ends the countdown without firing, which is why ends is still 0 below; passing
    // true later fires once.
    timer->FinishTimer(false);
    EXPECT_EQ(Stored(), 20);
    Run(20);  // the periodic save must not bring back the time left
    EXPECT_EQ(Stored(), 20);
    EXPECT_EQ(ends, 0);

    timer->StartTimer(false);
    timer->FinishTimer(true);
    Run(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(DownTimerTest, PausedGameTimeStopsTheCountdownAndTheSaves) {
    Boot();
    Run(1);
    timer->StartTimer(true);
    Platform::Time::timeScale(0.0f);
    // These 40 frames would be 20 s, the whole countdown, at normal scale. At scale zero neither
    // the time nor the store may change, so the key is still absent afterwards.
    Run(40);
    Platform::HeadlessDriver(*scene_).StepFrame(-30.0f);  // a clock set back
    EXPECT_EQ(timer->timeString(), "00:20");
    EXPECT_FALSE(store_->HasKey(kKey));

    Platform::Time::timeScale(1.0f);
    Run(4);
    EXPECT_EQ(timer->timeString(), "00:18");
}

// Both ends are clamped. From 2:00, taking 20 s leaves 1:40; adding 1:30 would give 3:10 but stops
// at 2:00; taking 5 minutes stops at zero.
TEST_F(DownTimerTest, AddedTimeStaysWithinTheLength) {
    Boot([](DownTimer& t) { t.SetMaxTime(2, 0); });
    timer->StartTimer(true);
    timer->AddTime(0, -20);
    timer->AddTime(1, 30);
    EXPECT_EQ(timer->timeString(), "02:00");
    timer->AddTime(-5, 0);
    EXPECT_EQ(timer->timeString(), "00:00");
}

// One starting state of the store with the time and the exact log lines that booting over it must
// give. The name becomes part of the test name, so it must be unique and made of letters and
// digits.
struct StoredCase {
    std::string name;
    std::function<void(Platform::PreferenceStore&)> store;
    bool cyclical;
    std::string shown;
    std::vector<std::string> logs;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class DownTimerStoredTest : public DownTimerTest,
                            public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DownTimerStoredTest, LoadsSoundTimes) {
    const StoredCase& c = GetParam();
    // The value has to be in the store before Boot, and the log capture starts between the two so
    // that it covers the boot.
    c.store(Platform::PreferenceStore::Current());
    Platform::CaptureLog log;
    Boot([&](DownTimer& t) { t.cyclical = c.cyclical; });
    EXPECT_EQ(timer->timeString(), c.shown);
    EXPECT_EQ(log.Texts(), c.logs);
}

// Both bounds are legal: a stored 0 loads as 00:00 when cyclical, but a one-shot timer logs it as
// empty and starts full. Text that is not a number starts full without a log line.
INSTANTIATE_TEST_SUITE_P(
    Stored, DownTimerStoredTest,
    ::testing::Values(
        StoredCase{"Absent", [](auto&) {}, true, "00:20", {}},
        StoredCase{"Partial", [](auto& s) { s.SetInt(kKey, 7); }, true, "00:07", {}},
        StoredCase{"BeyondTheLength",
                   [](auto& s) { s.SetInt(kKey, 86400); },
                   true,
                   "00:20",
                   {"DownTimer noAdsTime: stored time 86400 is outside 0..20, starting full"}},
        StoredCase{"Negative",
                   [](auto& s) { s.SetInt(kKey, -3); },
                   true,
                   "00:20",
                   {"DownTimer noAdsTime: stored time -3 is outside 0..20, starting full"}},
        StoredCase{"NotANumber", [](auto& s) { s.SetString(kKey, "garbage"); }, true, "00:20", {}},
        StoredCase{"EmptyAndCyclical", [](auto& s) { s.SetInt(kKey, 0); }, true, "00:00", {}},
        StoredCase{"EmptyAndOnce",
                   [](auto& s) { s.SetInt(kKey, 0); },
                   false,
                   "00:20",
                   {"Таймер noAdsTime пуст!"}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

struct ShownCase {
    std::string name;
    float timeMax;
    float elapsed;
    bool isDown;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class DownTimerShownTest : public DownTimerTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(DownTimerShownTest, FormatsMinutesAndSeconds) {
    const ShownCase& c = GetParam();
    Boot([&](DownTimer& t) {
        t.timeMax = c.timeMax;
        t.isDown = c.isDown;
    });
    timer->StartTimer(true);
    // The whole elapsed time passes in one frame. Fractions are cut, not rounded: 120 - 54.1 =
    // 65.9 shows 01:05. Minutes may take three digits, as 7000 - 994.5 = 6005.5 shows 100:05, and
    // 1 - 2.5 is held at zero.
    Platform::HeadlessDriver(*scene_).StepFrame(c.elapsed);
    EXPECT_EQ(timer->timeString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Shown, DownTimerShownTest,
    ::testing::Values(ShownCase{"Remaining", 120.0f, 54.1f, true, "01:05"},
                      ShownCase{"Elapsed", 120.0f, 54.1f, false, "00:54"},
                      ShownCase{"OverHundredMinutes", 7000.0f, 994.5f, true, "100:05"},
                      ShownCase{"OvershotZero", 1.0f, 2.5f, true, "00:00"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Orvel::Core::UIControls
