#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenEngine.h"
#include "scenes/BackgroundAnimation.h"
#include "scenes/InterfaceKit.h"

namespace {

using ZoneControl::Scenes::BackgroundAnimation;
namespace Builders = ZoneControl::Scenes::Builders;

// Squares on a canvas drawn at half the reference size, as in a 540 x 960 window.
struct BackgroundAnimationTest : testing::Test {
    static constexpr float kScale = 0.5f;

    void SetUp() override {
        Platform::GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<Platform::RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
        root->AddComponent<Platform::Canvas>()->scaleFactor(kScale);
        animation = Builders::MakeBackgroundAnimation(kit, root, 5);
        driver.Step(3);
    }
    void TearDown() override { Platform::Time::timeScale(1.0f); }

    // How far up its area each square is shown, in screen pixels.
    std::vector<float> PixelHeights() const {
        const float area = animation->GetComponent<Platform::RectTransform>()->rect().height;
        std::vector<float> heights;
        for (Platform::Image* square : animation->squares) {
            heights.push_back(square->rectTransform()->anchorMin.y * area * kScale);
        }
        return heights;
    }

    Platform::Scene scene;
    Builders::SpriteSource sprites;
    Builders::InterfaceKit kit{scene, sprites};
    Platform::HeadlessDriver driver{scene};
    BackgroundAnimation* animation = nullptr;
};

// The drift moves in whole pixels a few times a second, and the frames between two of its
// steps change nothing, so a window may sleep through them.
TEST_F(BackgroundAnimationTest, DriftsInWholePixelStepsWithQuietFramesBetween) {
    const std::vector<float> before = PixelHeights();
    int changed = 0;
    const int frames = 120;
    for (int frame = 0; frame < frames; ++frame) {
        driver.Step();
        if (scene.changedLastFrame()) {
            ++changed;
        } else {
            EXPECT_GT(scene.SecondsToNextFrame(), 0.0) << frame;
        }
        // The builder's starting places are loose; from the first step on, pixels are whole.
        for (float height : frame < 10 ? std::vector<float>{} : PixelHeights()) {
            EXPECT_NEAR(height, std::round(height), 1e-2f) << frame;
        }
    }
    const float seconds = static_cast<float>(frames) * driver.frameTime;
    EXPECT_LE(changed, static_cast<int>(seconds / animation->stepSeconds) + 1);
    const std::vector<float> after = PixelHeights();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // At least half the slowest pace over the two seconds, allowing for a wrap.
        EXPECT_TRUE(after[i] > before[i] + 10.0f || after[i] < before[i]) << i;
    }
}

// Another animation stepped at the same rate, started between two steps of the drift, changes
// in the drift's frames: together they wake a sleeping window no more often than one does.
TEST_F(BackgroundAnimationTest, AnAnimationSteppedAtTheSameRateChangesInTheSameFrames) {
    driver.Step(7);
    Platform::GameObject* pulsing = scene.CreateObject("pulsing");
    scene.tweens()
        .Scale(pulsing, {2, 2, 2}, 1.0f)
        .SetLoops(-1)
        .SetPingPong()
        .SetStepSeconds(animation->stepSeconds);
    driver.Step(2);
    int changed = 0;
    const int frames = 120;
    for (int frame = 0; frame < frames; ++frame) {
        driver.Step();
        changed += scene.changedLastFrame() ? 1 : 0;
    }
    const float seconds = static_cast<float>(frames) * driver.frameTime;
    EXPECT_LE(changed, static_cast<int>(seconds / animation->stepSeconds) + 1);
}

// A pause stops the drift and leaves nothing due.
TEST_F(BackgroundAnimationTest, APauseLeavesNothingDue) {
    Platform::Time::timeScale(0.0f);
    driver.Step(2);
    const std::vector<float> before = PixelHeights();
    driver.StepSeconds(1.0f);
    EXPECT_EQ(PixelHeights(), before);
    EXPECT_FALSE(scene.changedLastFrame());
    EXPECT_EQ(scene.SecondsToNextFrame(), std::numeric_limits<double>::infinity());
}

}  // namespace
