/*
 * Plays a two-player match to its finish screen and checks that the texts there are drawn whole,
 * first as the screen appears and again once the ranking's coins have stopped counting. Stored
 * preferences set the language and the players before the window starts, and the menu's buttons
 * start the match. A headless driver then steps the window's own scene through the turns, after
 * which the window draws frames again for the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "../../scenes/FinishSteps.h"
#include "GameWindowFixture.h"
#include "TextChecks.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scenes/FinishCoins.h"
#include "scenes/FinishPayout.h"

namespace ZoneControl::Frontend::Sdl::Testing {
namespace {

class FinishRenderTest : public ::testing::TestWithParam<std::tuple<WindowCase, int>> {};

// Googletest wants unique names of letters, digits and underscores, so the parts are joined
// without separators: 540 by 960 in a language "en" with a human gives 540x960enHuman.
std::string FinishCaseName(const ::testing::TestParamInfo<std::tuple<WindowCase, int>>& info) {
    const WindowCase& c = std::get<0>(info.param);
    return std::to_string(c.width) + "x" + std::to_string(c.height) + c.language +
           (std::get<1>(info.param) > 0 ? "Human" : "BotsOnly");
}

// A match of a human and a bot (or of two bots) played to its end: the finish screen's board
// view and its ranking with the coins and the best score are drawn whole.
TEST_P(FinishRenderTest, TheRankingCoinsAndButtonsAreDrawnWhole) {
    const WindowCase& c = std::get<0>(GetParam());
    const int humans = std::get<1>(GetParam());
    Platform::CaptureLog log;  // a walled-in player reports it
    GameWindow window(c.width, c.height, 5, [&c, humans](Platform::PreferenceStore& store) {
        store.SetString("currentLang", c.language);
        store.SetInt("GDPR_Accepted", 1);
        store.SetInt("savedMapSize", 0);
        store.SetInt("savedTotal", 2);
        // Of the two players, this many are human: 1 leaves one bot, 0 leaves two.
        store.SetInt("savedSplit", humans);
        store.SetInt("HighScore", 99999);
    });
    ASSERT_TRUE(window.ok()) << window.error();
    window.Frame();
    ASSERT_TRUE(window.Tap("CustomGameButton"));
    ASSERT_TRUE(ScreenShown(window, "ConfigScreen"));
    ASSERT_TRUE(window.Tap("StartButton"));
    auto& game = window.game();
    // The turns without drawing them: only the finish is looked at.
    Platform::HeadlessDriver turns(window.scene(), 0.1f);
    ASSERT_TRUE(turns.StepUntil(
        [&] {
            // The condition also plays: each time it is asked it first lets the human's placement
            // happen, then looks whether the match has reached its finish.
            FinishSteps::PlaceForTheHuman(game);
            return game.states->currentState &&
                   game.states->currentState->state == Orvel::Core::States::Finish;
        },
        20000));
    ASSERT_TRUE(ScreenShown(window, "FinishScreen"));
    Platform::GameObject* screen = window.scene().Find("FinishScreen");
    window.Frame();
    ExpectTextsDrawnWhole(window, *screen);

    ASSERT_TRUE(window.Tap("RankingButton"));
    const auto* counter = window.scene().Find("FinishMoney")->GetComponent<Scenes::FinishCoins>();
    const auto* payout =
        window.scene().Find("CoreGameManager")->GetComponent<Scenes::FinishPayout>();
    // Coins are paid exactly when a human took part; a match of bots pays none.
    ASSERT_EQ(payout->outcome.coins > 0, humans > 0);
    // The counter runs up to the payout over several frames, so the texts are measured at their
    // final value.
    ASSERT_TRUE(window.FramesUntil([&] { return counter->shown() == payout->outcome.coins; }, 240));
    window.Frame();
    ExpectTextsDrawnWhole(window, *screen);
    for (const char* name : {"RestartButton", "SetupButton", "MenuButton"}) {
        EXPECT_NE(window.scene().Find(name), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FinishRenderTest,
                         ::testing::Combine(WindowCases(), ::testing::Values(1, 0)),
                         FinishCaseName);

}  // namespace
}  // namespace ZoneControl::Frontend::Sdl::Testing
