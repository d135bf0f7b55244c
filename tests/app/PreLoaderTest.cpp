/*
 * Checks that PreLoader swaps the boot scene for the next one on the first frame, and stays put
 * when that scene does not exist. Scenes come from a global registry, which is cleared before and
 * after each test so that no entry leaks. Index 0 holds the PreLoader and index 1 the board.
 */
#include "app/PreLoader.h"

#include <gtest/gtest.h>

#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace Orvel::Core {
namespace {

class PreLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SceneManager::ClearRegistry();
        Platform::SceneManager::Register(0, "Boot", [](Platform::Scene& scene) {
            scene.CreateObject("Boot")->AddComponent<PreLoader>();
        });
        Platform::SceneManager::Register(
            1, "Game", [](Platform::Scene& scene) { scene.CreateObject("Board"); });
    }
    void TearDown() override { Platform::SceneManager::ClearRegistry(); }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
};

TEST_F(PreLoaderTest, TheFirstFrameReplacesTheBootSceneByTheNextOne) {
    ASSERT_TRUE(Platform::SceneManager::LoadSceneNow(0));
    EXPECT_NE(scene.Find("Boot"), nullptr);

    driver.Step(1);

    EXPECT_EQ(scene.Find("Boot"), nullptr);
    EXPECT_NE(scene.Find("Board"), nullptr);
    EXPECT_EQ(Platform::SceneManager::activeSceneIndex(), 1);
}

// Index 7 is not registered, so the load fails with one error and the boot scene must survive.
TEST_F(PreLoaderTest, AnUnknownSceneLeavesTheBootSceneAndSaysSo) {
    Platform::CaptureLog log;
    {
        Platform::SceneBuild build(scene);
        scene.CreateObject("Boot")->AddComponent<PreLoader>()->nextScene = 7;
    }
    driver.Step(1);

    EXPECT_NE(scene.Find("Boot"), nullptr);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Orvel::Core
