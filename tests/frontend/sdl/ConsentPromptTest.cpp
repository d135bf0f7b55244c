#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "TextChecks.h"
#include "core/ads/PolicyChecker.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

// A first start: consent not given, the tutorial not begun, the smallest board.
void FirstStart(Platform::PreferenceStore& store) {
    store.SetInt("savedMapSize", 0);
    store.SetInt("configAutoDices", 0);
}

// A Quick match tapped before the question is due: the question never opens over the match
// (where the tutorial's finger would lie over it); it waits for the menu and comes up there.
TEST(ConsentPromptTest, TheQuestionWaitsForTheMenuWhenAMatchStartedFirst) {
    GameWindow window(540, 960, 5, FirstStart);
    ASSERT_TRUE(window.ok()) << window.error();
    Platform::GameObject* panel = window.game().policy->policyPanel;
    window.Frame();
    ASSERT_TRUE(window.Tap("FastGameButton"));
    ASSERT_TRUE(ScreenShown(window, "MatchScreen"));
    bool openedOverTheMatch = false;
    for (int frame = 0; frame < 180; ++frame) {
        window.Frame();
        openedOverTheMatch = openedOverTheMatch || panel->activeInHierarchy();
    }
    EXPECT_FALSE(openedOverTheMatch);

    ASSERT_TRUE(window.Tap("PauseButton"));
    ASSERT_TRUE(ScreenShown(window, "PausePopup"));
    ASSERT_TRUE(window.Tap("PauseMenuButton"));
    ASSERT_TRUE(ScreenShown(window, "LeaveMatchPopup"));
    ASSERT_TRUE(window.Tap("LeaveButton"));
    ASSERT_TRUE(ScreenShown(window, "MenuScreen"));
    EXPECT_TRUE(window.FramesUntil([&] { return panel->activeInHierarchy(); }, 10));
    // The answer is taken there, as on any start.
    ASSERT_TRUE(window.Tap("AcceptButton"));
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(window.store().GetInt("GDPR_Accepted", 0), 1);
}

// Whatever brings the question up over a guided match, the tutorial's finger is drawn beneath
// it, as beneath every popup.
TEST(ConsentPromptTest, TheFingerIsDrawnBeneathTheQuestion) {
    GameWindow window(540, 960, 5, FirstStart);
    ASSERT_TRUE(window.ok()) << window.error();
    Platform::GameObject* panel = window.game().policy->policyPanel;
    window.Frame();
    ASSERT_TRUE(window.Tap("FastGameButton"));
    ASSERT_TRUE(ScreenShown(window, "MatchScreen"));
    Platform::GameObject* finger = nullptr;
    ASSERT_TRUE(
        window.FramesUntil([&] { return (finger = window.scene().Find("TutorialFinger")); }, 120));
    panel->SetActive(true);
    window.Frame();
    ASSERT_NE(window.scene().Find("TutorialFinger"), nullptr) << "the finger stays up";
    const std::vector<Platform::Graphic*> drawn =
        Platform::Canvas::GraphicsInDrawOrder(window.scene());
    const auto at = [&](const Platform::GameObject* object) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [&](const Platform::Graphic* g) { return g->gameObject() == object; }) -
               drawn.begin();
    };
    const auto fingerAt = at(finger);
    const auto backdropAt = at(panel->FindChild("Backdrop"));
    ASSERT_LT(fingerAt, static_cast<std::ptrdiff_t>(drawn.size()));
    ASSERT_LT(backdropAt, static_cast<std::ptrdiff_t>(drawn.size()));
    EXPECT_LT(fingerAt, backdropAt);
}

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
