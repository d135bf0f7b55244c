#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "SizeRules.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

// The box of a named object in window pixels (origin lower-left, y up).
Platform::Rect BoxOf(Platform::Scene& scene, const std::string& name) {
    Platform::GameObject* object = scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<Platform::RectTransform>()->ScreenRect()
                  : Platform::Rect{};
}

// A 9:20 phone is taller than the layout: the scores stand at its top and the controls at its
// foot, no band of nothing above or below them, and the tutorial's card still stands on the
// dice.
TEST(MatchTallWindowTest, TheColumnReachesTheTopAndFootOfATallScreen) {
    GameWindow window(kWidth, kHeight, 5,
                      [](Platform::PreferenceStore& store) { store.SetInt("GDPR_Accepted", 1); });
    ASSERT_TRUE(window.ok()) << window.error();
    auto& scene = window.scene();
    ASSERT_TRUE(QuickMatchToTheRoll(window));
    window.FramesUntil([] { return false; }, 30);
    SaveShot(window, "MatchTall_1080x2400");

    // The layout's own margins stay; the extra height of the screen must not add to them.
    const float band = 0.05f * kHeight;
    const Platform::Rect scores = BoxOf(scene, "ScorePanel");
    EXPECT_GT(scores.y + scores.height, kHeight - band) << "the scores leave a band above them";
    EXPECT_LE(scores.y + scores.height, static_cast<float>(kHeight));
    for (const char* name : {"PauseButton", "HistoryButton"}) {
        const Platform::Rect box = BoxOf(scene, name);
        EXPECT_LT(box.y, band) << name << " leaves a band below it";
        EXPECT_GE(box.y, 0.0f) << name << " leaves the screen";
    }
    const Platform::Rect dice = BoxOf(scene, "Dice");
    const Platform::Rect card = BoxOf(scene, "TutorialCard");
    EXPECT_NEAR(card.y, dice.y + dice.height, 0.08f * kHeight)
        << "the tutorial card does not stand on the dice";
    EXPECT_EQ(SizeProblems(*scene.Find("MatchScreen"), kWidth, kHeight),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
