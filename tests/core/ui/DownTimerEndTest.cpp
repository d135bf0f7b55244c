#include <gtest/gtest.h>

#include <memory>

#include "core/PlayerData.h"
#include "core/ui/DownTimer.h"
#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::Core::UIControls {
namespace {

// A timer in its last second whose end pays a coin, over a store whose commits can fail.
class DownTimerEndTest : public ::testing::TestWithParam<bool> {
protected:
    DownTimerEndTest() {
        Platform::Time::Reset();
        auto owned = std::make_unique<Platform::MemoryPreferenceStore>();
        store = owned.get();
        Platform::PreferenceStore::SetCurrent(std::move(owned));
        store->SetInt("wait", 1);
        Platform::SceneBuild build(scene);
        timer = scene.CreateObject("Timer")->AddComponent<DownTimer>();
        timer->prefsKey = "wait";
        timer->cyclical = GetParam();
        timer->onTimeEnd.AddListener(
            [] { PlayerData::SetInt("coins", PlayerData::GetInt("coins", 0) + 1); });
    }
    ~DownTimerEndTest() override {
        Platform::PreferenceStore::SetCurrent(nullptr);
        Platform::Time::Reset();
    }

    Platform::MemoryPreferenceStore* store = nullptr;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.5f};
    DownTimer* timer = nullptr;
};

// An end that could not be saved pays nothing and leaves the stored time; the timer goes on
// from it and the next end, saved, pays once and stores a full time.
TEST_P(DownTimerEndTest, AnEndNotSavedPaysNothingAndComesAgain) {
    timer->StartTimer(false);
    store->FailCommits(true);
    driver.Step(3);
    EXPECT_EQ(store->GetInt("coins", 0), 0);
    EXPECT_EQ(store->GetInt("wait", -1), 1);
    EXPECT_TRUE(timer->active);

    store->FailCommits(false);
    driver.Step(3);
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    EXPECT_EQ(store->GetInt("wait", -1), 20);
    EXPECT_EQ(timer->active, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DownTimerEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cyclical" : "Once"; });

}  // namespace
}  // namespace Orvel::Core::UIControls
