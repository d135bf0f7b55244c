/*
 * Loads the loading scene through the scene registry and samples its progress and its bar's right
 * anchor once per frame until the loading object is gone. The samples are then checked as a whole,
 * and the game scene that took over must be active and reach its menu.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/SceneSteps.h"
#include "scenes/ShellLoading.h"

namespace ShellTest {
namespace {

using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;
using ZoneControl::Scenes::ShellLoading;

// The program's start: the loading screen first, its bar filled step by step to the end, and
// only then the game scene with the menu.
TEST(ShellLoadingTest, TheBarFillsToTheEndBeforeTheMenuComes) {
    SceneSteps::ForgetStore forget;
    Platform::MemoryPreferenceStore store;
    store.SetInt("GDPR_Accepted", 1);
    Platform::Time::Reset();
    Platform::Screen::SetSize(1080, 1920);
    // The registry is shared by the whole process, so it is emptied before the two scenes are
    // registered and again at the end.
    Platform::SceneManager::ClearRegistry();
    GameSceneBuilder::Register(GameSceneOptions(store));
    ShellLoading::Register(GameSceneBuilder::kBuildIndex);

    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene);
    ASSERT_TRUE(Platform::SceneManager::LoadSceneNow(ShellLoading::kBuildIndex));
    std::vector<float> progress;
    std::vector<float> bar;
    while (auto* loading = scene.FindFirst<ShellLoading>()) {
        // Fails a loading that never hands over after 100 samples instead of looping for ever.
        ASSERT_LT(progress.size(), 100u);
        progress.push_back(loading->progress());
        bar.push_back(loading->bar->anchorMax.x);
        driver.Step(1);
    }
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    // The last sample comes from the frame before the loading object vanished, so 1.0 here means
    // the hand-over waited for a full bar.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(bar, progress);
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]) << i;
    }
    EXPECT_EQ(Platform::SceneManager::activeSceneIndex(), GameSceneBuilder::kBuildIndex);
    GameScene game = GameScene::Find(scene);
    ASSERT_NE(game.screens, nullptr);
    driver.Step(1);
    EXPECT_TRUE(SceneSteps::StepUntilShown(driver, game, "MenuScreen"));
    Platform::SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace ShellTest
