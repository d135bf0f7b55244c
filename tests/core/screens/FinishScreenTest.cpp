/*
 * Checks what a finish screen shows for one game result. The fixture builds a screen with its
 * three labels and its continue button, and each case calls Init once and reads the texts and the
 * button's active state back from those objects.
 */
#include "core/screens/FinishScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Orvel::ScreenSystem {
namespace {

// One result passed to Init, followed by the texts and button state expected from it.
struct FinishCase {
    std::string name;
    bool isWin;
    int score;
    int bestScore;
    bool canContinue;
    std::string title;
    std::string best;
    bool continueShown;
};

class FinishScreenTest : public ::testing::TestWithParam<FinishCase> {
protected:
    // The labels and the button are assigned by hand before Init, which writes its results to
    // them.
    FinishScreenTest() {
        Platform::GameObject* object = scene.CreateObject("Finish");
        finish = object->AddComponent<FinishScreen>();
        finish->titleText = scene.CreateObject("Title", object)->AddComponent<Platform::Text>();
        finish->scoreText = scene.CreateObject("Score", object)->AddComponent<Platform::Text>();
        finish->bestScoreText = scene.CreateObject("Best", object)->AddComponent<Platform::Text>();
        finish->btnContinueAds =
            scene.CreateObject("ContinueAds", object)->AddComponent<Platform::Button>();
    }

    Platform::Scene scene;
    FinishScreen* finish = nullptr;
};

TEST_P(FinishScreenTest, ShowsTheResult) {
    const FinishCase& c = GetParam();
    finish->Init(c.isWin, c.score, c.bestScore, c.canContinue);
    EXPECT_EQ(finish->titleText->text, c.title);
    EXPECT_EQ(finish->scoreText->text, "Score: " + std::to_string(c.score));
    EXPECT_EQ(finish->bestScoreText->text, c.best);
    EXPECT_EQ(finish->btnContinueAds->gameObject()->activeSelf(), c.continueShown);
}

// A score that equals or beats the old best counts as new and is the number shown: 3 against 2
// gives "NewBest: 3", while 4 against 9 keeps "Best: 9". The button stays visible after a win even
// with canContinue false; only a loss without that permission hides it.
INSTANTIATE_TEST_SUITE_P(
    Results, FinishScreenTest,
    ::testing::Values(
        FinishCase{"WinBelowBest", true, 4, 9, false, "YouWin!", "Best: 9", true},
        FinishCase{"WinEqualToBest", true, 9, 9, false, "YouWin!", "NewBest: 9", true},
        FinishCase{"LossThatMayContinue", false, 3, 2, true, "YouLose!", "NewBest: 3", true},
        FinishCase{"LossThatMayNotContinue", false, 1, 2, false, "YouLose!", "Best: 2", false}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Orvel::ScreenSystem
